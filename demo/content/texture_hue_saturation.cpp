// The hue and saturation operator: the hexcone colour model in single precision, eight pixels
// at a time, rounding at every step exactly as the model worked out one pixel at a time does.
#include "demo/content/pixel_blocks.h"
#include "demo/content/texture_operators.h"

namespace lantern {

namespace {

// A chunk of blocks goes through three short passes (whole numbers, hue and saturation, the
// new colour) rather than one long one, so that the divisions of neighbouring blocks overlap.
constexpr size_t kChunkBlocks = 8;

struct ChunkLevels {
    IntBlock high[kChunkBlocks];
    IntBlock delta[kChunkBlocks];
    IntBlock numerator[kChunkBlocks];
    IntBlock base[kChunkBlocks];
    FloatBlock hue[kChunkBlocks];
    FloatBlock saturation[kChunkBlocks];
};

// The hexcone's whole-number parts: value = max, delta = max - min, and the hue's base in
// sixths (0, 2 or 4 for a red, green or blue maximum, in that order of precedence) with the
// difference of the other two channels. Returns whether any pixel has a colour.
LANTERN_PIXEL_LOOP bool FindLevels(const uint8_t* pixels, size_t count, ChunkLevels& levels) {
    IntBlock anyDelta{};
    for (size_t j = 0; j < count; ++j) {
        PixelBlock p;
        std::memcpy(&p, pixels + j * kBlockBytes, kBlockBytes);
        const IntBlock r = (IntBlock)(p & 0xFF);
        const IntBlock g = (IntBlock)((p >> 8) & 0xFF);
        const IntBlock b = (IntBlock)((p >> 16) & 0xFF);
        const IntBlock redOrGreen = r > g ? r : g;
        const IntBlock high = redOrGreen > b ? redOrGreen : b;
        const IntBlock lowRedOrGreen = r < g ? r : g;
        const IntBlock low = lowRedOrGreen < b ? lowRedOrGreen : b;
        const IntBlock redHigh = r == high;
        const IntBlock greenHigh = ~redHigh & (g == high);
        levels.high[j] = high;
        levels.delta[j] = high - low;
        levels.numerator[j] = redHigh ? g - b : greenHigh ? b - r : r - g;
        levels.base[j] = ~redHigh & (greenHigh ? IntBlock{} + 2 : IntBlock{} + 4);
        anyDelta |= high - low;
    }
    bool coloured = false;
    for (size_t lane = 0; lane < kBlockPixels; ++lane) {
        coloured |= anyDelta[lane] != 0;
    }
    return coloured;
}

// Hue in degrees after the shift, wrapped into 0..360, and the scaled saturation. Gray pixels
// get a hue that is never used: their saturation is 0, which turns every level into the value.
LANTERN_PIXEL_LOOP void FindHueAndSaturation(size_t count, float shift, float saturationScale,
                                             ChunkLevels& levels) {
    const FloatBlock one = FloatBlock{} + 1.0f;
    for (size_t j = 0; j < count; ++j) {
        const FloatBlock value = __builtin_convertvector(levels.high[j], FloatBlock);
        const FloatBlock delta = __builtin_convertvector(levels.delta[j], FloatBlock);
        const FloatBlock numerator = __builtin_convertvector(levels.numerator[j], FloatBlock);
        const FloatBlock base = __builtin_convertvector(levels.base[j], FloatBlock);
        // Divisors of 0 only occur where the quotient is not used (value 0 means delta 0).
        levels.saturation[j] = delta / (value > one ? value : one) * saturationScale;
        // 0 + x is x for a red maximum, as the difference is never -0.
        FloatBlock hue = (base + numerator / (delta > one ? delta : one)) * 60.0f;
        hue = hue < 0.0f ? hue + 360.0f : hue;
        hue += shift;
        // The hue lies in 0..360 and the shift in 0..360, so one subtraction wraps the sum
        // as fmod would; x - 360 is exact for x in 360..720.
        levels.hue[j] = hue >= 360.0f ? hue - 360.0f : hue;
    }
}

// Back to red, green and blue. Each sector puts the value in one channel, the lowest level
// in another and the falling (odd sectors) or rising (even sectors) level in the third.
LANTERN_PIXEL_LOOP void WriteColours(uint8_t* pixels, size_t count, const ChunkLevels& levels) {
    for (size_t j = 0; j < count; ++j) {
        const FloatBlock value = __builtin_convertvector(levels.high[j], FloatBlock);
        const FloatBlock saturation = levels.saturation[j];
        const FloatBlock sixths = levels.hue[j] / 60.0f;
        // A hue below 360 gives sectors 0..5 only.
        const IntBlock sector = __builtin_convertvector(sixths, IntBlock);
        const FloatBlock f = sixths - __builtin_convertvector(sector, FloatBlock);
        const FloatBlock lowest = value * (1.0f - saturation);
        const FloatBlock falling = value * (1.0f - saturation * f);
        const FloatBlock rising = value * (1.0f - saturation * (1.0f - f));
        const FloatBlock middle = (sector & 1) != 0 ? falling : rising;
        // Sectors 0..5 put the value in channel 0, 1, 1, 2, 2, 0 and the lowest level in
        // channel 2, 2, 0, 0, 1, 1.
        const IntBlock upper = (sector + 1) >> 1;
        const IntBlock valueChannel = upper == 3 ? IntBlock{} : upper;
        const IntBlock half = sector >> 1;
        const IntBlock lowestChannel = half == 0 ? IntBlock{} + 2 : half - 1;
        // Every level is the value times a factor in 0..1, so none passes 255; alpha is 0.
        PixelBlock out{};
        for (int channel = 0; channel < 3; ++channel) {
            const FloatBlock level = valueChannel == channel    ? value
                                     : lowestChannel == channel ? lowest
                                                                : middle;
            out |= (PixelBlock) __builtin_convertvector(level, IntBlock) << (8 * channel);
        }
        std::memcpy(pixels + j * kBlockBytes, &out, kBlockBytes);
    }
}

// Without colour (or with every colour taken away) each pixel becomes its value.
LANTERN_PIXEL_LOOP void WriteValues(uint8_t* pixels, size_t count, const ChunkLevels& levels) {
    for (size_t j = 0; j < count; ++j) {
        const PixelBlock out = (PixelBlock)levels.high[j] * 0x010101u;
        std::memcpy(pixels + j * kBlockBytes, &out, kBlockBytes);
    }
}

void HueSaturationBlocks(const BlockImages& blocks, size_t count, int hueShift, int desaturation) {
    const float saturationScale = static_cast<float>(255 - desaturation) / 255.0f;
    const float shift = static_cast<float>(hueShift) * 1.4117647058823528f;
    ChunkLevels levels;
    for (size_t start = 0; start < count; start += kChunkBlocks) {
        uint8_t* const pixels = blocks.image + start * kBlockBytes;
        const size_t chunk = std::min(kChunkBlocks, count - start);
        if (!FindLevels(pixels, chunk, levels) || desaturation == 255) {
            WriteValues(pixels, chunk, levels);
            continue;
        }
        FindHueAndSaturation(chunk, shift, saturationScale, levels);
        WriteColours(pixels, chunk, levels);
    }
}

} // namespace

void HueSaturation(TextureImage& image, int hueShift, int desaturation) {
    ForEachBlock({image.Data()}, image.ByteCount(),
                 [hueShift, desaturation](const BlockImages& blocks, size_t count) {
                     HueSaturationBlocks(blocks, count, hueShift, desaturation);
                 });
}

} // namespace lantern
