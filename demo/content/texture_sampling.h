// The generator's shared pixel arithmetic: the byte lerp with rounding toward minus infinity
// and the bilinear sample in 1/256 pixel with wrap.
#pragma once

#include "demo/content/texture_image.h"

namespace lantern {

// a + floor((b - a) * t / 256), t in 0..255; the result stays between a and b.
inline uint8_t LerpByte(int a, int b, int t) {
    return static_cast<uint8_t>(a + (((b - a) * t) >> 8));
}

inline Pixel LerpPixel(const Pixel& a, const Pixel& b, int t) {
    return {LerpByte(a[0], b[0], t), LerpByte(a[1], b[1], t), LerpByte(a[2], b[2], t),
            LerpByte(a[3], b[3], t)};
}

// Bilinear sample of four channels at (x, y) in 1/256 pixel; >> rounds toward minus infinity.
inline Pixel SampleBilinear(const TextureImage& image, int x, int y) {
    const int x0 = x >> 8;
    const int y0 = y >> 8;
    const int fx = x & 255;
    const int fy = y & 255;
    const Pixel left = LerpPixel(image.Get(x0, y0), image.Get(x0, y0 + 1), fy);
    const Pixel right = LerpPixel(image.Get(x0 + 1, y0), image.Get(x0 + 1, y0 + 1), fy);
    return LerpPixel(left, right, fx);
}

} // namespace lantern
