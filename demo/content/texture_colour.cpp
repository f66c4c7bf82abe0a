// Pixel-by-pixel colour operators: every output byte depends only on the same pixel of the
// scratch image and of the layers named, so they run in place over the raw bytes.
#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"

#include <algorithm>
#include <cmath>

namespace lantern {

namespace {

uint8_t ModulateByte(int c, int k) {
    if (k <= 128) {
        return static_cast<uint8_t>((c * k) >> 7);
    }
    return static_cast<uint8_t>(std::min(255, c + (((255 - c) * (k - 128)) >> 7)));
}

} // namespace

void ColorMap(TextureImage& image, Pixel from, Pixel to, int channel) {
    std::array<Pixel, 256> map;
    for (int v = 0; v < 256; ++v) {
        map[v] = LerpPixel(from, to, v);
    }
    uint8_t* p = image.Data();
    for (size_t i = 0; i < image.ByteCount(); i += 4) {
        const Pixel& mapped = map[p[i + channel]];
        std::copy(mapped.begin(), mapped.end(), p + i);
    }
}

void ModulateByLayer(TextureImage& image, const TextureImage& layer, int channel) {
    uint8_t* p = image.Data();
    const uint8_t* l = layer.Data();
    for (size_t i = 0; i < image.ByteCount(); i += 4) {
        const int k = l[i + channel];
        for (int c = 0; c < 4; ++c) {
            p[i + c] = ModulateByte(p[i + c], k);
        }
    }
}

void ModulateByConstant(TextureImage& image, int k) {
    std::array<uint8_t, 256> map;
    for (int c = 0; c < 256; ++c) {
        map[c] = ModulateByte(c, k);
    }
    uint8_t* p = image.Data();
    for (size_t i = 0; i < image.ByteCount(); ++i) {
        p[i] = map[p[i]];
    }
}

void CopyLayer(TextureImage& image, const TextureImage& layer) {
    image.CopyFrom(layer);
}

void MixLayer(TextureImage& image, const TextureImage& layer, int t) {
    uint8_t* p = image.Data();
    const uint8_t* l = layer.Data();
    for (size_t i = 0; i < image.ByteCount(); ++i) {
        p[i] = LerpByte(p[i], l[i], t);
    }
}

void MaskMixLayer(TextureImage& image, const TextureImage& layer, const TextureImage& mask,
                  int channel) {
    uint8_t* p = image.Data();
    const uint8_t* l = layer.Data();
    const uint8_t* m = mask.Data();
    for (size_t i = 0; i < image.ByteCount(); i += 4) {
        const int t = m[i + channel];
        for (int c = 0; c < 4; ++c) {
            p[i + c] = LerpByte(p[i + c], l[i + c], t);
        }
    }
}

void ClampChannel(TextureImage& image, int channel, int low, int high) {
    if (low >= high) {
        return;
    }
    uint8_t* p = image.Data();
    for (size_t i = channel; i < image.ByteCount(); i += 4) {
        p[i] = static_cast<uint8_t>(std::clamp<int>(p[i], low, high));
    }
}

void SineChannel(TextureImage& image, int channel, int frequency) {
    std::array<uint8_t, 256> map;
    for (int v = 0; v < 256; ++v) {
        const float wave = std::sin(static_cast<float>(v * frequency) * 0.0123564815f) * 255.0f;
        map[v] = static_cast<uint8_t>(std::abs(static_cast<int>(wave)));
    }
    uint8_t* p = image.Data();
    for (size_t i = channel; i < image.ByteCount(); i += 4) {
        p[i] = map[p[i]];
    }
}

void MaxLayer(TextureImage& image, const TextureImage& layer) {
    uint8_t* p = image.Data();
    const uint8_t* l = layer.Data();
    for (size_t i = 0; i < image.ByteCount(); ++i) {
        p[i] = std::max(p[i], l[i]);
    }
}

void HueSaturation(TextureImage& image, int hueShift, int desaturation) {
    const float saturationScale = static_cast<float>(255 - desaturation) / 255.0f;
    const float shift = static_cast<float>(hueShift) * 1.4117647058823528f;
    uint8_t* p = image.Data();
    for (size_t i = 0; i < image.ByteCount(); i += 4) {
        const float r = p[i], g = p[i + 1], b = p[i + 2];
        const float high = std::max({r, g, b});
        const float low = std::min({r, g, b});
        const float value = high;
        float saturation = high > 0 ? (high - low) / high : 0.0f;
        float hue = -1.0f;
        if (saturation > 0) {
            const float delta = high - low;
            if (r == high) {
                hue = (g - b) / delta;
            } else if (g == high) {
                hue = 2.0f + (b - r) / delta;
            } else {
                hue = 4.0f + (r - g) / delta;
            }
            hue *= 60.0f;
            if (hue < 0) {
                hue += 360.0f;
            }
        }
        hue += shift;
        saturation *= saturationScale;
        float out[3] = {value, value, value};
        if (saturation > 0) {
            hue = std::fmod(hue, 360.0f);
            if (hue < 0) {
                hue += 360.0f;
            }
            const int sector = static_cast<int>(hue / 60.0f);
            const float f = hue / 60.0f - static_cast<float>(sector);
            const float a = value * (1 - saturation);
            const float b2 = value * (1 - saturation * f);
            const float c = value * (1 - saturation * (1 - f));
            switch (sector) {
            case 0:
                out[0] = value, out[1] = c, out[2] = a;
                break;
            case 1:
                out[0] = b2, out[1] = value, out[2] = a;
                break;
            case 2:
                out[0] = a, out[1] = value, out[2] = c;
                break;
            case 3:
                out[0] = a, out[1] = b2, out[2] = value;
                break;
            case 4:
                out[0] = c, out[1] = a, out[2] = value;
                break;
            default:
                out[0] = value, out[1] = a, out[2] = b2;
                break;
            }
        }
        for (int c = 0; c < 3; ++c) {
            p[i + c] = static_cast<uint8_t>(std::min(255, static_cast<int>(out[c])));
        }
        p[i + 3] = 0;
    }
}

void Invert(TextureImage& image) {
    uint8_t* p = image.Data();
    for (size_t i = 0; i < image.ByteCount(); ++i) {
        p[i] = static_cast<uint8_t>(255 - p[i]);
    }
}

void Contrast(TextureImage& image, int k) {
    std::array<uint8_t, 256> map;
    for (int v = 0; v < 256; ++v) {
        const int a = k * (v - 128) / 128;
        map[v] = a < -128 ? 0 : a >= 128 ? 255 : static_cast<uint8_t>(a + 128);
    }
    uint8_t* p = image.Data();
    for (size_t i = 0; i < image.ByteCount(); ++i) {
        p[i] = map[p[i]];
    }
}

} // namespace lantern
