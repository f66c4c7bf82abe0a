// Pixel-by-pixel colour operators: every output byte depends only on the same pixel of the
// scratch image and of the layers named, so they run in place over the raw bytes. Each loop
// reads the byte count once: a byte pointer may alias anything, which would stop vectorising.
#include "demo/content/pixel_blocks.h"
#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"

#include <algorithm>
#include <cmath>

namespace lantern {

namespace {

// Both branches computed so that the loops vectorise; every product fits 16 bits.
uint8_t ModulateByte(int c, int k) {
    const int16_t darker = static_cast<int16_t>(static_cast<int16_t>(c * k) >> 7);
    const int16_t brighter =
        static_cast<int16_t>(c + (static_cast<int16_t>((255 - c) * (k - 128)) >> 7));
    return static_cast<uint8_t>(k <= 128 ? darker : std::min<int16_t>(255, brighter));
}

// a = k (v - 128) / 128 toward zero is u = k |v - 128| >> 7 from the middle up and -u below
// it, kept within -128..127. Both bytes of each 16-bit word are scaled in place, since
// k |v - 128| <= 255 * 128 fits a word; blends are avoided, they cost several steps each.
LANTERN_PIXEL_LOOP void ContrastBlocks(const BlockImages& blocks, size_t count, int k) {
    uint8_t* const image = blocks.image;
    const uint16_t factor = static_cast<uint16_t>(k);
    for (size_t b = 0; b < count; ++b) {
        ByteBlock v;
        std::memcpy(&v, image + b * kBlockBytes, kBlockBytes);
        // 0xFF below the middle, 0 from it up.
        const ByteBlock below = (ByteBlock)((SignedByteBlock)v > -1);
        // One of v - 128 and 128 - v wraps past 127, the other is the distance.
        const ByteBlock up = v - 128, down = 128 - v;
        const WordBlock distance = (WordBlock)(up < down ? up : down);
        const WordBlock lowBytes = ((distance & 0xFF) * factor) >> 7;
        const WordBlock highBytes = (((distance >> 8) * factor) << 1) & 0xFF00;
        const ByteBlock u = (ByteBlock)(lowBytes | highBytes);
        // |a| = min(u, 127 or 128); (x ^ below) - below negates x below the middle.
        const ByteBlock limit = 127 - below;
        const ByteBlock magnitude = u < limit ? u : limit;
        const ByteBlock out = ((magnitude ^ below) - below) + 128;
        std::memcpy(image + b * kBlockBytes, &out, kBlockBytes);
    }
}

// Darkening (k <= 128) is c k >> 7; brightening is c + ((255 - c)(k - 128) >> 7), which stays
// below 256, so both are x y >> 7 plus c or not, with x = c or 255 - c (c ^ 0xFF) and
// y = k or k - 128. Each pixel's k serves both of its 16-bit words, scaled as in Contrast.
LANTERN_PIXEL_LOOP void ModulateByLayerBlocks(const BlockImages& blocks, size_t count,
                                              int channel) {
    uint8_t* const image = blocks.image;
    const uint8_t* const layer = blocks.first;
    const int shift = channel * 8;
    for (size_t b = 0; b < count; ++b) {
        ByteBlock c;
        PixelBlock weights;
        std::memcpy(&c, image + b * kBlockBytes, kBlockBytes);
        std::memcpy(&weights, layer + b * kBlockBytes, kBlockBytes);
        const IntBlock k = (IntBlock)((weights >> shift) & 0xFF);
        const IntBlock brighten = k > 128;
        const PixelBlock y = (PixelBlock)(k - (brighten & 128));
        const WordBlock factor = (WordBlock)(y | (y << 16));
        const WordBlock x = (WordBlock)(c ^ (ByteBlock)brighten);
        const WordBlock lowBytes = ((x & 0xFF) * factor) >> 7;
        const WordBlock highBytes = (((x >> 8) * factor) << 1) & 0xFF00;
        const ByteBlock out = (ByteBlock)(lowBytes | highBytes) + (c & (ByteBlock)brighten);
        std::memcpy(image + b * kBlockBytes, &out, kBlockBytes);
    }
}

// a + floor((b - a) t / 256) = (256 a + (b - a) t) >> 8, whose numerator a (256 - t) + b t
// lies in 0..255 * 256: computed modulo 2^16 it comes out exact, so each byte is mixed within
// its 16-bit word, the low byte shifted up first and the high one in place.
LANTERN_PIXEL_LOOP void MaskMixLayerBlocks(const BlockImages& blocks, size_t count, int channel) {
    uint8_t* const image = blocks.image;
    const uint8_t* const layer = blocks.first;
    const uint8_t* const mask = blocks.second;
    const int shift = channel * 8;
    for (size_t b = 0; b < count; ++b) {
        WordBlock a, l;
        PixelBlock weights;
        std::memcpy(&a, image + b * kBlockBytes, kBlockBytes);
        std::memcpy(&l, layer + b * kBlockBytes, kBlockBytes);
        std::memcpy(&weights, mask + b * kBlockBytes, kBlockBytes);
        const PixelBlock t = (weights >> shift) & 0xFF;
        const WordBlock factor = (WordBlock)(t | (t << 16));
        const WordBlock lowBytes = ((a << 8) + ((l & 0xFF) - (a & 0xFF)) * factor) >> 8;
        const WordBlock highBytes = ((a & 0xFF00) + ((l >> 8) - (a >> 8)) * factor) & 0xFF00;
        const WordBlock out = lowBytes | highBytes;
        std::memcpy(image + b * kBlockBytes, &out, kBlockBytes);
    }
}

} // namespace

LANTERN_PIXEL_LOOP void ColorMap(TextureImage& image, Pixel from, Pixel to, int channel) {
    std::array<Pixel, 256> map;
    for (int v = 0; v < 256; ++v) {
        map[v] = LerpPixel(from, to, v);
    }
    uint8_t* p = image.Data();
    const size_t n = image.ByteCount();
    for (size_t i = 0; i < n; i += 4) {
        const Pixel& mapped = map[p[i + channel]];
        std::copy(mapped.begin(), mapped.end(), p + i);
    }
}

void ModulateByLayer(TextureImage& image, const TextureImage& layer, int channel) {
    ForEachBlock({image.Data(), layer.Data()}, image.ByteCount(),
                 [channel](const BlockImages& blocks, size_t count) {
                     ModulateByLayerBlocks(blocks, count, channel);
                 });
}

LANTERN_PIXEL_LOOP void ModulateByConstant(TextureImage& image, int k) {
    uint8_t* p = image.Data();
    const size_t n = image.ByteCount();
    for (size_t i = 0; i < n; ++i) {
        p[i] = ModulateByte(p[i], k);
    }
}

void CopyLayer(TextureImage& image, const TextureImage& layer) {
    image.CopyFrom(layer);
}

LANTERN_PIXEL_LOOP void MixLayer(TextureImage& image, const TextureImage& layer, int t) {
    uint8_t* p = image.Data();
    const size_t n = image.ByteCount();
    const uint8_t* l = layer.Data();
    for (size_t i = 0; i < n; ++i) {
        p[i] = LerpByte(p[i], l[i], t);
    }
}

void MaskMixLayer(TextureImage& image, const TextureImage& layer, const TextureImage& mask,
                  int channel) {
    ForEachBlock({image.Data(), layer.Data(), mask.Data()}, image.ByteCount(),
                 [channel](const BlockImages& blocks, size_t count) {
                     MaskMixLayerBlocks(blocks, count, channel);
                 });
}

LANTERN_PIXEL_LOOP void ClampChannel(TextureImage& image, int channel, int low, int high) {
    if (low >= high) {
        return;
    }
    // Bounds for sixteen bytes (four pixels) at a time; the other channels pass unchanged.
    std::array<uint8_t, 16> lows{};
    std::array<uint8_t, 16> highs{};
    for (int j = 0; j < 16; ++j) {
        const bool clamped = j % 4 == channel;
        lows[j] = static_cast<uint8_t>(clamped ? low : 0);
        highs[j] = static_cast<uint8_t>(clamped ? high : 255);
    }
    uint8_t* p = image.Data();
    const size_t n = image.ByteCount();
    for (size_t i = 0; i < n; i += 16) {
        for (size_t j = 0; j < 16; ++j) {
            p[i + j] = std::min(std::max(p[i + j], lows[j]), highs[j]);
        }
    }
}

LANTERN_PIXEL_LOOP void SineChannel(TextureImage& image, int channel, int frequency) {
    std::array<uint8_t, 256> map;
    for (int v = 0; v < 256; ++v) {
        const float wave = std::sin(static_cast<float>(v * frequency) * 0.0123564815f) * 255.0f;
        map[v] = static_cast<uint8_t>(std::abs(static_cast<int>(wave)));
    }
    uint8_t* p = image.Data();
    const size_t n = image.ByteCount();
    for (size_t i = channel; i < n; i += 4) {
        p[i] = map[p[i]];
    }
}

LANTERN_PIXEL_LOOP void MaxLayer(TextureImage& image, const TextureImage& layer) {
    uint8_t* p = image.Data();
    const size_t n = image.ByteCount();
    const uint8_t* l = layer.Data();
    for (size_t i = 0; i < n; ++i) {
        p[i] = std::max(p[i], l[i]);
    }
}

LANTERN_PIXEL_LOOP void Invert(TextureImage& image) {
    uint8_t* p = image.Data();
    const size_t n = image.ByteCount();
    for (size_t i = 0; i < n; ++i) {
        p[i] = static_cast<uint8_t>(255 - p[i]);
    }
}

void Contrast(TextureImage& image, int k) {
    ForEachBlock({image.Data()}, image.ByteCount(), [k](const BlockImages& blocks, size_t count) {
        ContrastBlocks(blocks, count, k);
    });
}

} // namespace lantern
