/*
 * Checks bilinear sampling, the remapping and neighbour filters, and Pixelate against reference
 * versions written with explicit wrap-around modulo, floor division and truncating float-to-int
 * casts. Sample coordinates are in 1/256 of a pixel: ReferenceSample splits them with FloorDiv256
 * into a whole pixel and a fraction, reads four neighbours through Wrap, and lerps down and then
 * across. Each remap case runs its operator on a copy and computes the expected byte from the
 * unchanged original and layer, so an operator that read pixels it had already overwritten would
 * not match. ReferencePixelate sums each block clipped to the image and divides by the full block
 * size.
 */
#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"
#include "tests/demo/content/texture_test_support.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace lantern {
namespace {

using test::PatternImage;
using test::ReferenceLerp;

// % in C++ keeps the sign of the dividend, so -1 % 8 is -1; adding side and taking % again gives
// 7, and any v lands in 0 to side - 1.
int Wrap(int v, int side) {
    return ((v % side) + side) % side;
}

// Floors instead of truncating: -1 gives -1 where the integer -1 / 256 gives 0, and -300 gives -2.
int FloorDiv256(int v) {
    return static_cast<int>(std::floor(v / 256.0));
}

// Bilinear sample written out with explicit modulo and floor, channel c.
int ReferenceSample(const TextureImage& image, int x, int y, int c) {
    const int side = image.Side();
    const int x0 = FloorDiv256(x), y0 = FloorDiv256(y);
    // Each fraction runs from 0 to 255: x -300 gives x0 -2 and fx -300 + 512 = 212.
    const int fx = x - x0 * 256, fy = y - y0 * 256;
    auto p = [&](int px, int py) { return image.At(Wrap(px, side), Wrap(py, side))[c]; };
    // The vertical lerps on the left and right columns come first, then the lerp across; x0 -2
    // wraps to column 6 on side 8.
    const int left = ReferenceLerp(p(x0, y0), p(x0, y0 + 1), fy);
    const int right = ReferenceLerp(p(x0 + 1, y0), p(x0 + 1, y0 + 1), fy);
    return ReferenceLerp(left, right, fx);
}

TEST(TextureSampleTest, WrapsNegativeAndLargeCoordinates) {
    const TextureImage image = PatternImage(8);
    // The coordinates cover zero, a fraction below zero, several whole wraps and large positive
    // values.
    const int coordinates[][2] = {{0, 0},      {-1, -1},    {-300, 5}, {8 * 256 + 17, -2049},
                                  {1000, 333}, {-256, 2047}};
    for (const auto& xy : coordinates) {
        const Pixel sampled = SampleBilinear(image, xy[0], xy[1]);
        for (int c = 0; c < 4; ++c) {
            EXPECT_EQ(sampled[c], ReferenceSample(image, xy[0], xy[1], c)) << xy[0] << "," << xy[1];
        }
    }
    // Whole-pixel coordinates give the pixel itself, wrapped.
    EXPECT_EQ(SampleBilinear(image, -256, 9 * 256), image.Get(7, 1));
}

struct RemapCase {
    const char* name;
    std::function<void(TextureImage&, const TextureImage&)> run;
    // Expected byte of channel c at (x, y), from the image before and the layer.
    std::function<int(const TextureImage&, const TextureImage&, int x, int y, int c)> expected;
};

TEST(TextureFiltersTest, NeighbourOperatorsReadTheUnchangedPicture) {
    constexpr int kSide = 16;
    const RemapCase cases[] = {
        {"Offset", [](TextureImage& s, const TextureImage&) { Offset(s, 48, 200); },
         [](const TextureImage& in, const TextureImage&, int x, int y, int c) {
             // Offsets 48 and 200 become 48 * 16 / 256 = 3 and 200 * 16 / 256 = 12.5, truncated to
             // 12.
             return in.At(Wrap(x + 3, kSide), Wrap(y + 12, kSide))[c];
         }},
        {"Displace", [](TextureImage& s, const TextureImage& l) { Displace(s, l, 1, 200, 90); },
         [](const TextureImage& in, const TextureImage& l, int x, int y, int c) {
             // m is layer channel 1; m 128 moves 16 * 200 * 128 / 65536 = 6.25, truncated to 6
             // pixels, across and 90 * 128 * 16 / 65536 = 2 pixels down.
             const int m = l.At(x, y)[1];
             return in.At(Wrap(x + kSide * 200 * m / 65536, kSide),
                          Wrap(y + 90 * m * kSide / 65536, kSide))[c];
         }},
        {"CrossBlur one pass", [](TextureImage& s, const TextureImage&) { CrossBlur(s, 1, 32); },
         [](const TextureImage& in, const TextureImage&, int x, int y, int c) {
             // Four neighbours 2 pixels away (32 * 16 / 256), with the centre left out, are summed
             // and divided by 4 with truncation.
             return (in.At(Wrap(x - 2, kSide), y)[c] + in.At(Wrap(x + 2, kSide), y)[c] +
                     in.At(x, Wrap(y - 2, kSide))[c] + in.At(x, Wrap(y + 2, kSide))[c]) /
                    4;
         }},
        {"Emboss", [](TextureImage& s, const TextureImage&) { Emboss(s); },
         [](const TextureImage& in, const TextureImage&, int x, int y, int c) {
             // Each of the three rows adds the right neighbour minus the left, each byte first
             // scaled by 16 / 256 with truncation, so 250 contributes 15.
             int f = 0;
             for (int dy = -1; dy <= 1; ++dy) {
                 f += kSide * in.At(Wrap(x + 1, kSide), Wrap(y + dy, kSide))[c] / 256 -
                      kSide * in.At(Wrap(x - 1, kSide), Wrap(y + dy, kSide))[c] / 256;
             }
             // The sum is clamped to -127..127 and offset by 128, so a flat area gives 128.
             return std::clamp(f, -127, 127) + 128;
         }},
        {"DirectionalBlur",
         [](TextureImage& s, const TextureImage& l) { DirectionalBlur(s, l, 0, 3); },
         [](const TextureImage& in, const TextureImage& l, int x, int y, int c) {
             // The angle comes from layer channel 0; sx and sy are the truncated step in 1/256
             // pixel, and each of the 3 samples is floored to a whole pixel, the first being the
             // pixel itself.
             const float angle = static_cast<float>(l.At(x, y)[0]) * 0.02453125f;
             const int sx = static_cast<int>(std::cos(angle) * kSide);
             const int sy = static_cast<int>(std::sin(angle) * kSide);
             int sum = 0;
             for (int i = 0; i < 3; ++i) {
                 sum += in.At(Wrap(x + FloorDiv256(i * sx), kSide),
                              Wrap(y + FloorDiv256(i * sy), kSide))[c];
             }
             return sum / 3;
         }},
        {"SineWarp", [](TextureImage& s, const TextureImage&) { SineWarp(s, 2, 3, 64, 128); },
         [](const TextureImage& in, const TextureImage&, int x, int y, int c) {
             // Amplitudes 64 and 128 become 64 * 16 / 256 = 4 and 128 * 16 / 256 = 8 pixels; 2 and
             // 3 multiply the wave count along y and x.
             const float u = x + std::cos(y / 16.0f * 2 * 6.28f) * 4.0f;
             const float v = y + std::cos(x / 16.0f * 3 * 6.28f) * 8.0f;
             // 256 * u is truncated toward zero, not floored, before the bilinear sample.
             return ReferenceSample(in, static_cast<int>(256 * u), static_cast<int>(256 * v), c);
         }},
        {"BumpDisplace", [](TextureImage& s, const TextureImage& l) { BumpDisplace(s, l, 2, 255); },
         [](const TextureImage& in, const TextureImage& l, int x, int y, int c) {
             // k evaluates to 2048 / 256 * 16 / 256 = 0.5.
             const float k = 16.0f * 128 / 256 * 16 / 256;
             // The differences in channel 2 against the wrapped right and lower neighbours move
             // the sample point.
             const int e = l.At(x, y)[2];
             const float u = x + k * (e - l.At(Wrap(x + 1, kSide), y)[2]) * 0.03125f;
             const float v = y + k * (e - l.At(x, Wrap(y + 1, kSide))[2]) * 0.03125f;
             return ReferenceSample(in, static_cast<int>(256 * u), static_cast<int>(256 * v), c);
         }},
        {"RotateScale quarter turn",
         [](TextureImage& s, const TextureImage&) { RotateScale(s, 128, 128, 1, 1, 0, 64); },
         [](const TextureImage& in, const TextureImage&, int x, int y, int c) {
             // The case name calls 64 times this constant a quarter turn; points rotate about the
             // centre (8, 8), which is 128 * 16 / 256.
             const float a = 64 * 0.024542969f;
             const float mx = x - 8.0f, my = y - 8.0f;
             return ReferenceSample(
                 in, static_cast<int>((8 + mx * std::cos(a) + my * std::sin(a)) * 256),
                 static_cast<int>((my * std::cos(a) - mx * std::sin(a) + 8) * 256), c);
         }},
        {"RotateScale fine zoom",
         [](TextureImage& s, const TextureImage&) { RotateScale(s, 64, 0, 128, 255, 1, 0); },
         [](const TextureImage& in, const TextureImage&, int x, int y, int c) {
             // With angle 0 only scaling and shifting remain: x becomes (x + 4) * 0.5 and y
             // becomes (y + 8) * 255 / 256.
             return ReferenceSample(in, static_cast<int>((8 + (x - 4.0f)) * 0.5f * 256),
                                    static_cast<int>((y + 8.0f) * (255 / 256.0f) * 256), c);
         }},
    };
    for (const RemapCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const TextureImage before = PatternImage(kSide);
        const TextureImage layer = PatternImage(kSide, 5);
        TextureImage image = before;
        testCase.run(image, layer);
        for (int y = 0; y < kSide; ++y) {
            for (int x = 0; x < kSide; ++x) {
                for (int c = 0; c < 4; ++c) {
                    ASSERT_EQ(image.At(x, y)[c], testCase.expected(before, layer, x, y, c))
                        << x << "," << y << " channel " << c;
                }
            }
        }
    }
}

TEST(TextureFiltersTest, EmbossOfAFlatAreaIsMidGray) {
    TextureImage image(8);
    image.Fill({90, 90, 90, 90});
    Emboss(image);
    // Every neighbour difference is 0, so all four channels get just the 128 offset.
    EXPECT_EQ(image.Get(3, 3), (Pixel{128, 128, 128, 128}));
}

TEST(TextureFiltersTest, CrossBlurRunsPassesOnThePreviousPass) {
    TextureImage once = PatternImage(16);
    // Two one-pass calls must equal one two-pass call, so each pass reads the previous pass's
    // result and not the original.
    CrossBlur(once, 1, 16);
    CrossBlur(once, 1, 16);
    TextureImage twice = PatternImage(16);
    CrossBlur(twice, 2, 16);
    for (int y = 0; y < 16; ++y) {
        for (int x = 0; x < 16; ++x) {
            ASSERT_EQ(once.Get(x, y), twice.Get(x, y));
        }
    }
}

TEST(TextureFiltersTest, PixelateAveragesBlocksAndDividesByTheFullBlock) {
    TextureImage image(8);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            image.SetGray(x, y, static_cast<uint8_t>(x * 10 + y));
        }
    }
    // 8 div 3 = 2 across (blocks at 0, 2, 4, 6), 8 div 2 = 4 down.
    Pixelate(image, 3, 2);
    // Block x 0..1, y 0..3: sum (0+10)*4 + (0+1+2+3)*2 = 52, / 8 = 6.
    EXPECT_EQ(image.Get(1, 3)[0], 6);
    // Block x 6..7, y 4..7: (64+65+66+67) + (74+75+76+77) = 564, / 8 = 70.
    EXPECT_EQ(image.Get(6, 5)[2], 70);

    // 8 div 5 = 1 and 8 div 7 = 1 give 1 x 1 blocks: nothing changes.
    TextureImage same(8);
    same.Fill({1, 2, 3, 4});
    Pixelate(same, 5, 7);
    EXPECT_EQ(same.Get(7, 7), (Pixel{1, 2, 3, 4}));
    // A count of 0 is taken as 1: one block covering the whole image.
    TextureImage whole(4);
    whole.SetGray(0, 0, 160);
    Pixelate(whole, 0, 0);
    // 160 spread over the 16 pixels of the single 4 x 4 block gives 10, which shows the other
    // pixels adding nothing.
    EXPECT_EQ(whole.Get(3, 3)[1], 10);
}

TEST(TextureFiltersTest, PixelateDividesPartialEdgeBlocksByTheFullBlockSize) {
    TextureImage image(16);
    image.Fill({160, 160, 160, 160});
    // 16 div 3 = 5: blocks start at 0, 5, 10, 15; the last holds one column of five pixels.
    Pixelate(image, 3, 16);
    EXPECT_EQ(image.Get(14, 0)[0], 160);
    // The blocks are 1 row high, so that row of the last block sums to 160 and 160 / 5 = 32.
    EXPECT_EQ(image.Get(15, 0)[0], 160 / 5);
}

// Each block's mean summed pixel by pixel over its part inside the image. Indexed directly:
// wrapped access needs a power-of-two side.
TextureImage ReferencePixelate(const TextureImage& in, int nx, int ny) {
    const int side = in.Side();
    // A count of 0 is taken as 1, and a count above the side still gives width 1: side 7 with
    // count 2 gives blocks 3 wide at 0, 3 and 6.
    const int w = std::max(1, side / std::max(nx, 1));
    const int h = std::max(1, side / std::max(ny, 1));
    auto blockPixels = [&](int left, int top, auto visit) {
        for (int y = top; y < std::min(side, top + h); ++y) {
            for (int x = left; x < std::min(side, left + w); ++x) {
                visit(x, y);
            }
        }
    };
    TextureImage out(side);
    // Blocks start at 0 in steps of w and h; the std::min in blockPixels clips the last ones at
    // the edge.
    for (int top = 0; top < side; top += h) {
        for (int left = 0; left < side; left += w) {
            int sum[4] = {0, 0, 0, 0};
            // The first pass sums the clipped block and the second writes sum / (w * h) to each of
            // its pixels, so a one-column block of width 3 gets a third of its column's mean.
            blockPixels(left, top, [&](int x, int y) {
                for (int c = 0; c < 4; ++c) {
                    sum[c] += in.Data()[(y * side + x) * 4 + c];
                }
            });
            blockPixels(left, top, [&](int x, int y) {
                for (int c = 0; c < 4; ++c) {
                    // Writes go to a separate image, so no sum ever reads an already averaged
                    // pixel.
                    out.Data()[(y * side + x) * 4 + c] = static_cast<uint8_t>(sum[c] / (w * h));
                }
            });
        }
    }
    return out;
}

// Means that are whole numbers stay exact; 1 / 49 and 1 / 196 are among the reciprocals that a
// product would undershoot (7 x 7 ones would give 0.99999...).
TEST(TextureFiltersTest, PixelateKeepsFlatImagesOfEveryLevel) {
    // Sides 7 and 14 with counts of 1 give single blocks of 49 and 196 pixels, and v * 49 / 49 is
    // exactly v in integer arithmetic.
    for (int side : {7, 14}) {
        for (int v = 0; v < 256; ++v) {
            TextureImage image(side);
            image.Fill({static_cast<uint8_t>(v), 0, 255, static_cast<uint8_t>(v)});
            Pixelate(image, 1, 1);
            ASSERT_EQ(image.Get(side - 1, side - 1),
                      (Pixel{static_cast<uint8_t>(v), 0, 255, static_cast<uint8_t>(v)}))
                << "side " << side;
        }
    }
}

TEST(TextureFiltersTest, PixelateMatchesBlockMeansForEveryBlockShape) {
    // Bright bytes on side 300: a column of a block 300 rows high sums past 16 bits.
    TextureImage tall = test::RandomImage(300, 7);
    for (size_t i = 0; i < tall.ByteCount(); ++i) {
        // OR with 0xC0 raises every byte to at least 192.
        tall.Data()[i] |= 0xC0;
    }
    std::vector<TextureImage> inputs = {tall};
    for (int side : test::kOddSides) {
        inputs.push_back(test::RandomImage(side, side));
    }
    // 0 exercises the zero rule, and 255 on side 300 gives 300 / 255 = 1, so blocks are one pixel
    // across.
    const int counts[] = {0, 1, 2, 3, 5, 16, 255};
    for (const TextureImage& in : inputs) {
        for (int nx : counts) {
            for (int ny : counts) {
                SCOPED_TRACE(testing::Message()
                             << "side " << in.Side() << " " << nx << " x " << ny);
                TextureImage image = in;
                Pixelate(image, nx, ny);
                const TextureImage expected = ReferencePixelate(in, nx, ny);
                // Compares every byte of the two images, alpha included.
                ASSERT_TRUE(
                    std::equal(image.Data(), image.Data() + image.ByteCount(), expected.Data()));
            }
        }
    }
}

} // namespace
} // namespace lantern
