/*
 * Compares the noise operators with reference versions computed from the same seeded Random
 * sequence. Each test reseeds with the operator's seed and replays the draws in the order the
 * operator is expected to use them, so changing that order breaks the match. The tests cover
 * per-pixel value noise, cubic interpolation of the grid, octave weighting in FractalNoise,
 * distance shading in Cells and pixel copying in CellMosaic.
 */
#include "demo/content/texture_operators.h"
#include "demo/platform/random.h"
#include "tests/demo/content/texture_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace lantern {
namespace {

using test::PatternImage;

// Keeps the low 8 bits of Random, the byte the operators are expected to draw for each grid value
// or point coordinate.
int RandomByte() {
    return Random() & 255;
}

TEST(TextureNoiseTest, ValueNoiseWithAsManyCellsAsPixelsPutsARandomByteOnEveryPixel) {
    // Once the cell count reaches the side (16, 64 and even 1u << 31), each pixel takes its own
    // byte in row-major draw order, in all four channels.
    for (const uint32_t cells : {16u, 64u, 1u << 31}) {
        TextureImage image(16);
        ValueNoise(image, cells, 42);
        SeedRandom(42);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                const uint8_t v = static_cast<uint8_t>(RandomByte());
                ASSERT_EQ(image.Get(x, y), (Pixel{v, v, v, v}))
                    << cells << " cells at " << x << "," << y;
            }
        }
    }
}

// Cubic through the four grid values, as the generator's comment describes it.
int CubicReference(int q0, int q1, int q2, int q3, float t) {
    // With these coefficients, t = 0 returns q1 exactly. The cast truncates toward zero before the
    // result is clamped to 0..255.
    const int p = (q3 - q2) - (q0 - q1);
    const int q = (q0 - q1) - p;
    const int r = q2 - q0;
    return std::clamp(static_cast<int>(p * t * t * t + q * t * t + r * t + q1), 0, 255);
}

// Side 16 with 4 cells gives a step of 4. Grid neighbours wrap modulo 4, so cell 0 takes cell 3 as
// its left neighbour. For x = 6: g = 1, t = 0.5, using cells 0, 1, 2 and 3.
TEST(TextureNoiseTest, ValueNoiseInterpolatesRowsThenColumns) {
    constexpr int kSide = 16, kCells = 4, kStep = 4;
    int grid[kCells][kCells];
    SeedRandom(7);
    for (auto& row : grid) {
        for (int& value : row) {
            value = RandomByte();
        }
    }
    // Along x on the grid rows, then along y everywhere.
    int rows[kCells][kSide];
    for (int r = 0; r < kCells; ++r) {
        for (int x = 0; x < kSide; ++x) {
            const int g = x / kStep;
            rows[r][x] = CubicReference(grid[r][(g + 3) % 4], grid[r][g], grid[r][(g + 1) % 4],
                                        grid[r][(g + 2) % 4], (x % kStep) / 4.0f);
        }
    }
    // The plane is side * side bytes in row-major order, matching the index x + y * kSide.
    const std::vector<uint8_t> plane = ValueNoisePlane(kSide, kCells, 7);
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            const int g = y / kStep;
            const int expected =
                CubicReference(rows[(g + 3) % 4][x], rows[g][x], rows[(g + 1) % 4][x],
                               rows[(g + 2) % 4][x], (y % kStep) / 4.0f);
            ASSERT_EQ(plane[x + y * kSide], expected) << x << "," << y;
        }
    }
}

// Octaves 1 to 3 use 2, 4 and 8 cells and seeds 5 + 1, 5 + 2 and 5 + 3. Each weighted octave is
// shifted before summing, so three 255s give 84 * 3 = 252, not 255.
TEST(TextureNoiseTest, FractalNoiseWithBalance128WeighsOctavesAlike) {
    TextureImage image(32);
    FractalNoise(image, 1, 3, 128, 5);
    // Three octaves each weigh 255 div 3 = 85.
    const std::vector<uint8_t> n1 = ValueNoisePlane(32, 2, 6);
    const std::vector<uint8_t> n2 = ValueNoisePlane(32, 4, 7);
    const std::vector<uint8_t> n3 = ValueNoisePlane(32, 8, 8);
    for (int i = 0; i < 32 * 32; ++i) {
        const uint8_t v =
            static_cast<uint8_t>((n1[i] * 85 >> 8) + (n2[i] * 85 >> 8) + (n3[i] * 85 >> 8));
        ASSERT_EQ(image.Get(i % 32, i / 32), (Pixel{v, v, v, v})) << i;
    }
}

// Octaves 2 and 3 use seeds 2 and 3. A zero weight for octave 2 leaves only the 8-cell plane with
// seed 3, and the same float expression is repeated so the truncation matches.
TEST(TextureNoiseTest, FractalNoiseBalanceFavoursHighOrLowOctaves) {
    // Balance 255 over two octaves: the first weighs trunc(~0 * 254) = 0, the second trunc(~1 *
    // 254).
    TextureImage high(16);
    FractalNoise(high, 2, 3, 255, 0);
    const std::vector<uint8_t> n3 = ValueNoisePlane(16, 8, 3);
    const int lastWeight = static_cast<int>((0.5f * 127 * 0.007874016f + 0.5f) * 127 * 2);
    for (int i = 0; i < 16 * 16; ++i) {
        ASSERT_EQ(high.Get(i % 16, i / 16)[0], (n3[i] * lastWeight) >> 8);
    }
}

// With no points, nothing lowers the starting value, so every channel becomes 255 and the pattern
// is overwritten.
TEST(TextureNoiseTest, CellsWithoutPointsIsWhite) {
    TextureImage image = PatternImage(16);
    Cells(image, 0, 50, 3);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(image.Get(x, y), (Pixel{255, 255, 255, 255}));
        }
    }
}

// Points are drawn as x then y, each byte scaled to the side (200 * 32 / 256 = 25). The factor is
// 40 * 10 / 32 = 12.5, so a pixel 2 from the centre of its shifted frame reads 25. The minimum
// over the points is capped at 255; only alpha is checked.
TEST(TextureNoiseTest, CellsMeasuresWrappedDistanceToEachPointsSpot) {
    constexpr int kSide = 32;
    TextureImage image(kSide);
    Cells(image, 2, 40, 9);
    SeedRandom(9);
    int points[2][2];
    for (auto& point : points) {
        point[0] = RandomByte() * kSide / 256;
        point[1] = RandomByte() * kSide / 256;
    }
    const float factor = 40 * 10.0f / kSide;
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            int v = 255;
            for (const auto& point : points) {
                const int dx = std::abs(kSide / 2 - (x + point[0]) % kSide);
                const int dy = std::abs(kSide / 2 - (y + point[1]) % kSide);
                v = std::min(
                    v, static_cast<int>(std::sqrt(static_cast<float>(dx * dx + dy * dy)) * factor));
            }
            ASSERT_EQ(image.Get(x, y)[3], v) << x << "," << y;
        }
    }
}

TEST(TextureNoiseTest, CellMosaicCopiesThePixelAtTheNearestSpot) {
    constexpr int kSide = 16;
    const TextureImage before = PatternImage(kSide);
    TextureImage image = before;
    // A count of 2 draws four points, as the replay below shows.
    CellMosaic(image, 2, 11);
    SeedRandom(11);
    int points[4][2];
    for (auto& point : points) {
        point[0] = RandomByte() * kSide / 256;
        point[1] = RandomByte() * kSide / 256;
    }
    for (int y = 0; y < kSide; ++y) {
        for (int x = 0; x < kSide; ++x) {
            int best = -1;
            long bestDistance = 0;
            for (int i = 0; i < 4; ++i) {
                const int dx = kSide / 2 - (x + points[i][0]) % kSide;
                const int dy = kSide / 2 - (y + points[i][1]) % kSide;
                // Distances are rounded to integers, and the strict < keeps the earlier point on a
                // tie.
                const long d = std::lround(std::sqrt(static_cast<double>(dx * dx + dy * dy)));
                if (best < 0 || d < bestDistance) {
                    best = i;
                    bestDistance = d;
                }
            }
            // The source is the point's spot mirrored about the centre and made non-negative; for
            // example x = 3 gives column 5 at side 16.
            const int sx = ((kSide / 2 - points[best][0]) % kSide + kSide) % kSide;
            const int sy = ((kSide / 2 - points[best][1]) % kSide + kSide) % kSide;
            ASSERT_EQ(image.Get(x, y), before.Get(sx, sy)) << x << "," << y;
        }
    }
}

} // namespace
} // namespace lantern
