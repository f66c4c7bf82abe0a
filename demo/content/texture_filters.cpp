// Operators that read neighbouring or displaced pixels. Each builds its picture in a
// temporary image from the unchanged scratch and then replaces the scratch.
#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"

#include <algorithm>
#include <cmath>

namespace lantern {

namespace {

// Builds out(x, y) = pick(x, y) for every pixel from a copy, then replaces the image.
template <typename Pick> void Remap(TextureImage& image, Pick pick) {
    const int side = image.Side();
    TextureImage result(side);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            result.Set(x, y, pick(x, y));
        }
    }
    image = std::move(result);
}

} // namespace

void Displace(TextureImage& image, const TextureImage& layer, int channel, int ax, int ay) {
    const int side = image.Side();
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const int m = layer.At(x, y)[channel];
        return source.Get(x + side * ax * m / 65536, y + ay * m * side / 65536);
    });
}

void CrossBlur(TextureImage& image, int passes, int radius) {
    const int d = (radius * image.Side()) >> 8;
    for (int pass = 0; pass < passes; ++pass) {
        const TextureImage source = image;
        Remap(image, [&](int x, int y) {
            const uint8_t* a = source.At(x - d, y);
            const uint8_t* b = source.At(x + d, y);
            const uint8_t* c = source.At(x, y - d);
            const uint8_t* e = source.At(x, y + d);
            Pixel out;
            for (int i = 0; i < 4; ++i) {
                out[i] = static_cast<uint8_t>((a[i] + b[i] + c[i] + e[i]) >> 2);
            }
            return out;
        });
    }
}

void DirectionalBlur(TextureImage& image, const TextureImage& layer, int channel, int samples) {
    const int side = image.Side();
    // Fewer than one sample would divide by zero; one sample leaves the picture as it is.
    const int n = std::max(samples, 1);
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const float angle = static_cast<float>(layer.At(x, y)[channel]) * 0.02453125f;
        const int stepX = static_cast<int>(std::cos(angle) * static_cast<float>(side));
        const int stepY = static_cast<int>(std::sin(angle) * static_cast<float>(side));
        int sum[4] = {0, 0, 0, 0};
        for (int i = 0; i < n; ++i) {
            const uint8_t* p = source.At(x + ((i * stepX) >> 8), y + ((i * stepY) >> 8));
            for (int c = 0; c < 4; ++c) {
                sum[c] += p[c];
            }
        }
        return Pixel{static_cast<uint8_t>(sum[0] / n), static_cast<uint8_t>(sum[1] / n),
                     static_cast<uint8_t>(sum[2] / n), static_cast<uint8_t>(sum[3] / n)};
    });
}

void SineWarp(TextureImage& image, int fx, int fy, int ax, int ay) {
    const int side = image.Side();
    const float size = static_cast<float>(side);
    const float amplitudeX = static_cast<float>((ax * side) >> 8);
    const float amplitudeY = static_cast<float>((ay * side) >> 8);
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const float u =
            static_cast<float>(x) +
            std::cos(static_cast<float>(y) / size * static_cast<float>(fx) * 6.28f) * amplitudeX;
        const float v =
            static_cast<float>(y) +
            std::cos(static_cast<float>(x) / size * static_cast<float>(fy) * 6.28f) * amplitudeY;
        return SampleBilinear(source, static_cast<int>(256.0f * u), static_cast<int>(256.0f * v));
    });
}

void Emboss(TextureImage& image) {
    const int side = image.Side();
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        Pixel out;
        for (int c = 0; c < 4; ++c) {
            int f = 0;
            for (int dy = -1; dy <= 1; ++dy) {
                f += ((side * source.At(x + 1, y + dy)[c]) >> 8) -
                     ((side * source.At(x - 1, y + dy)[c]) >> 8);
            }
            out[c] = static_cast<uint8_t>(std::clamp(f, -127, 127) + 128);
        }
        return out;
    });
}

void BumpDisplace(TextureImage& image, const TextureImage& layer, int channel, int strength) {
    const int side = image.Side();
    const float size = static_cast<float>(side);
    const float k = size * static_cast<float>(strength - 127) / 256.0f * size / 256.0f;
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const int e = layer.At(x, y)[channel];
        const int right = layer.At(x + 1, y)[channel];
        const int below = layer.At(x, y + 1)[channel];
        const float u = static_cast<float>(x) + k * static_cast<float>(e - right) * 0.03125f;
        const float v = static_cast<float>(y) + k * static_cast<float>(e - below) * 0.03125f;
        return SampleBilinear(source, static_cast<int>(256.0f * u), static_cast<int>(256.0f * v));
    });
}

void Pixelate(TextureImage& image, int nx, int ny) {
    const int side = image.Side();
    // A count of 0 is taken as 1: one block across the whole side.
    const int w = std::max(1, side / std::max(nx, 1));
    const int h = std::max(1, side / std::max(ny, 1));
    for (int top = 0; top < side; top += h) {
        for (int left = 0; left < side; left += w) {
            const int right = std::min(side, left + w);
            const int bottom = std::min(side, top + h);
            int sum[4] = {0, 0, 0, 0};
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    const uint8_t* p = image.At(x, y);
                    for (int c = 0; c < 4; ++c) {
                        sum[c] += p[c];
                    }
                }
            }
            const Pixel mean = {
                static_cast<uint8_t>(sum[0] / (w * h)), static_cast<uint8_t>(sum[1] / (w * h)),
                static_cast<uint8_t>(sum[2] / (w * h)), static_cast<uint8_t>(sum[3] / (w * h))};
            for (int y = top; y < bottom; ++y) {
                for (int x = left; x < right; ++x) {
                    image.Set(x, y, mean);
                }
            }
        }
    }
}

void Offset(TextureImage& image, int ox, int oy) {
    const int dx = (image.Side() * ox) >> 8;
    const int dy = (image.Side() * oy) >> 8;
    const TextureImage source = image;
    Remap(image, [&](int x, int y) { return source.Get(x + dx, y + dy); });
}

void RotateScale(TextureImage& image, int cx, int cy, int zx, int zy, int fine, int angle) {
    const int side = image.Side();
    const float half = static_cast<float>(side / 2);
    const float scaleX = fine != 0 ? static_cast<float>(zx) / 256.0f : static_cast<float>(zx);
    const float scaleY = fine != 0 ? static_cast<float>(zy) / 256.0f : static_cast<float>(zy);
    const float a = static_cast<float>(angle) * 0.024542969f;
    const float c = std::cos(a);
    const float s = std::sin(a);
    const int centreX = (side * cx) >> 8;
    const int centreY = (side * cy) >> 8;
    const TextureImage source = image;
    Remap(image, [&](int x, int y) {
        const float mx = static_cast<float>(x - centreX);
        const float my = static_cast<float>(y - centreY);
        return SampleBilinear(source, static_cast<int>((half + mx * c + my * s) * scaleX * 256.0f),
                              static_cast<int>((my * c - mx * s + half) * scaleY * 256.0f));
    });
}

} // namespace lantern
