// Small images with a fixed pattern for the texture operator tests.
#pragma once

#include "demo/content/texture_image.h"

#include <random>

namespace lantern::test {

// Every byte differs from its neighbours, so misplaced reads show.
inline TextureImage PatternImage(int side, int salt = 0) {
    TextureImage image(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            for (int c = 0; c < 4; ++c) {
                image.At(x, y)[c] =
                    static_cast<uint8_t>((x * 37 + y * 11 + c * 71 + salt * 29) & 255);
            }
        }
    }
    return image;
}

// Random bytes; the same seed gives the same image.
inline TextureImage RandomImage(int side, uint32_t seed) {
    TextureImage image(side);
    std::mt19937 random(seed);
    uint8_t* p = image.Data();
    for (size_t i = 0; i < image.ByteCount(); ++i) {
        p[i] = static_cast<uint8_t>(random());
    }
    return image;
}

// Small and odd sides, whose pixel counts leave tails after loops over 4, 8 or 16 pixels,
// and one side larger than any such step. Wrapped access (`At`) needs a power-of-two side, so
// these are for operators that walk the raw bytes.
inline constexpr int kOddSides[] = {1, 2, 3, 5, 7, 64};

inline int Floor256(int value) {
    return value >= 0 ? value / 256 : -((-value + 255) / 256);
}

// The byte lerp written out with division: a + floor((b - a) t / 256).
inline int ReferenceLerp(int a, int b, int t) {
    return a + Floor256((b - a) * t);
}

} // namespace lantern::test
