// Value noise, fractal noise and the two cell operators; all draw on this thread's
// classic random sequence so the same seed gives the same picture.
#include "demo/content/texture_operators.h"
#include "demo/platform/random.h"

#include <algorithm>
#include <cmath>

namespace lantern {

namespace {

// Keeps the low eight bits of Random(). Every draw advances the seeded sequence, so the order of
// draws below fixes the picture.
uint8_t RandomByte() {
    return static_cast<uint8_t>(Random() & 255);
}

// A cubic through q1 at t = 0 and q2 at t = 1, shaped by the outer samples. At t = 0 it gives q1
// exactly. With all four samples at 100, p, q and r are 0 and the result is 100. The cubic can
// overshoot, so the value is truncated toward zero and then clamped to 0..255.
uint8_t CubicByte(int q0, int q1, int q2, int q3, float t) {
    const int p = (q3 - q2) - (q0 - q1);
    const int q = (q0 - q1) - p;
    const int r = q2 - q0;
    const float value = p * t * t * t + q * t * t + r * t + static_cast<float>(q1);
    return static_cast<uint8_t>(std::clamp(static_cast<int>(value), 0, 255));
}

// The plane holds one byte per pixel. Each byte fills all four channels, alpha included.
void WriteGrayPlane(TextureImage& image, const std::vector<uint8_t>& plane) {
    uint8_t* out = image.Data();
    for (size_t i = 0; i < plane.size(); ++i) {
        std::fill_n(out + i * 4, 4, plane[i]);
    }
}

struct CellPoint {
    int x = 0;
    int y = 0;
};

// Reseeding makes the points depend only on seed, side and count. A random byte scaled by side >>
// 8 lands in 0..side - 1: with side 512, byte 255 gives 510.
std::vector<CellPoint> RandomCellPoints(int side, int count, int seed) {
    SeedRandom(static_cast<uint32_t>(seed));
    std::vector<CellPoint> points(static_cast<size_t>(count));
    for (CellPoint& point : points) {
        point.x = (RandomByte() * side) >> 8;
        point.y = (RandomByte() * side) >> 8;
    }
    return points;
}

// |S/2 - ((v + p) mod S)|, the wrapped distance of a cell point's spot along one axis.
int CellDistance(int side, int v, int p) {
    // The masked sum lies in 0..S-1, so the result lies in 0..S/2; that bound sizes the lookup
    // tables of both cell operators. With side 8, v 3 and p 6: 9 & 7 is 1, and |4 - 1| is 3.
    return std::abs(side / 2 - ((v + p) & (side - 1)));
}

} // namespace

std::vector<uint8_t> ValueNoisePlane(int side, uint32_t cells, uint32_t seed) {
    // Lattice spacing a is side / k. A cell count of 0 gives k 0 and a = side, so no lattice point
    // is drawn and the plane stays zero.
    const int k = static_cast<int>(std::min<uint32_t>(cells, static_cast<uint32_t>(side)));
    const int a = side / std::max(k, 1);
    const int mask = side - 1;
    std::vector<uint8_t> plane(static_cast<size_t>(side) * side, 0);
    auto at = [&](int x, int y) -> uint8_t& { return plane[(x & mask) + (y & mask) * side]; };

    // One byte is drawn for each lattice point, row by row.
    SeedRandom(seed);
    for (int row = 0; row < k; ++row) {
        for (int column = 0; column < k; ++column) {
            at(column * a, row * a) = RandomByte();
        }
    }
    // With spacing 1, every pixel is a lattice point and there is nothing to interpolate.
    if (a < 2) {
        return plane;
    }
    // This pass interpolates along the lattice rows only, in place. At x = g, t is 0 and the
    // lattice sample is written back unchanged, so later reads of the lattice columns still see
    // the original bytes. Neighbours wrap through the mask.
    for (int row = 0; row < k; ++row) {
        const int y = row * a;
        for (int x = 0; x < side; ++x) {
            const int g = x - x % a;
            at(x, y) = CubicByte(at(g - a, y), at(g, y), at(g + a, y), at(g + 2 * a, y),
                                 static_cast<float>(x % a) / static_cast<float>(a));
        }
    }
    // This pass fills every column from the rows completed by the first pass, and stays correct in
    // place for the same reason.
    for (int x = 0; x < side; ++x) {
        for (int y = 0; y < side; ++y) {
            const int g = y - y % a;
            at(x, y) = CubicByte(at(x, g - a), at(x, g), at(x, g + a), at(x, g + 2 * a),
                                 static_cast<float>(y % a) / static_cast<float>(a));
        }
    }
    return plane;
}

void ValueNoise(TextureImage& image, uint32_t cells, uint32_t seed) {
    WriteGrayPlane(image, ValueNoisePlane(image.Side(), cells, seed));
}

void FractalNoise(TextureImage& image, int first, int last, int balance, int seedOffset) {
    const int side = image.Side();
    std::vector<uint8_t> sum(static_cast<size_t>(side) * side, 0);
    // A single octave (first = last) weighs as the middle of a balanced range would.
    const int span = last - first;
    // Each octave has 2^octave cells; the & 31 keeps the shift defined. Each octave also gets its
    // own seed.
    for (int octave = first; octave <= last; ++octave) {
        const std::vector<uint8_t> noise =
            ValueNoisePlane(side, 1u << (octave & 31), static_cast<uint32_t>(octave + seedOffset));
        const float position =
            span > 0 ? static_cast<float>(octave - first) / static_cast<float>(span) : 0.5f;
        // 0.007874016 is 1/127. Balance 128 gives a flat 0.5. Balance 255 runs from 0 at the first
        // octave to 1 at the last.
        const float shaped =
            (position - 0.5f) * static_cast<float>(balance - 128) * 0.007874016f + 0.5f;
        // For octaves 0..3 at balance 128: 255 / 4 is 63, and 0.5 * 63 * 2 gives weight 63. Each
        // octave then adds at most (255 * 63) >> 8 = 62, so the sum is at most 248. Larger sums
        // wrap in the byte.
        const int weight =
            static_cast<int>(shaped * static_cast<float>(255 / (span + 1)) * 2) & 255;
        for (size_t i = 0; i < sum.size(); ++i) {
            sum[i] = static_cast<uint8_t>(sum[i] + ((noise[i] * weight) >> 8));
        }
    }
    WriteGrayPlane(image, sum);
}

void Cells(TextureImage& image, int count, int scale, int seed) {
    const int side = image.Side();
    const int half = side / 2;
    // Only distances up to S/2 along each axis are ever looked up.
    const float factor = static_cast<float>(scale) * 10.0f / static_cast<float>(side);
    // The table covers offsets 0..S/2 on both axes. Entries are the scaled length, truncated.
    std::vector<int> distance(static_cast<size_t>(half + 1) * (half + 1));
    for (int i = 0; i <= half; ++i) {
        for (int j = 0; j <= half; ++j) {
            distance[i * (half + 1) + j] =
                static_cast<int>(std::sqrt(static_cast<float>(i * i + j * j)) * factor);
        }
    }
    const std::vector<CellPoint> points = RandomCellPoints(side, count, seed);
    std::vector<uint8_t> plane(static_cast<size_t>(side) * side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // Starting at 255 caps every pixel at 255, so table entries above 255 never reach the
            // byte cast. With no points, every pixel stays 255.
            int v = 255;
            for (const CellPoint& point : points) {
                const int dx = CellDistance(side, x, point.x);
                const int dy = CellDistance(side, y, point.y);
                v = std::min(v, distance[dy * (half + 1) + dx]);
            }
            plane[x + y * side] = static_cast<uint8_t>(v);
        }
    }
    WriteGrayPlane(image, plane);
}

void CellMosaic(TextureImage& image, int count, int seed) {
    const int side = image.Side();
    const int half = side / 2;
    // No points leaves the image as it was.
    const std::vector<CellPoint> points = RandomCellPoints(side, 2 * count, seed);
    if (points.empty()) {
        return;
    }
    // rint(sqrt(d)) for every squared distance that can occur.
    std::vector<int> rounded(static_cast<size_t>(2 * half * half + 1));
    for (size_t d = 0; d < rounded.size(); ++d) {
        rounded[d] = static_cast<int>(std::lrint(std::sqrt(static_cast<double>(d))));
    }
    // The copy is needed because pixels are overwritten while the picture is still being read.
    const TextureImage source = image;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            size_t nearest = 0;
            int best = 0;
            for (size_t i = 0; i < points.size(); ++i) {
                const int dx = CellDistance(side, x, points[i].x);
                const int dy = CellDistance(side, y, points[i].y);
                const int d = rounded[dx * dx + dy * dy];
                // The strict < keeps the earliest point on ties.
                if (i == 0 || d < best) {
                    best = d;
                    nearest = i;
                }
            }
            // Each pixel takes the source colour at the spot where CellDistance is 0 for its
            // nearest point; Get wraps the negative coordinates.
            image.Set(x, y, source.Get(half - points[nearest].x, half - points[nearest].y));
        }
    }
}

} // namespace lantern
