// The hue and saturation operator: the hexcone colour model in single precision, eight pixels
// at a time, rounding at every step exactly as the model worked out one pixel at a time does.
#include "demo/content/pixel_blocks.h"
#include "demo/content/texture_operators.h"

namespace lantern {

namespace {

// A chunk of blocks goes through three short passes (value, hue and saturation, the new
// colour) rather than one long one, so that the divisions of neighbouring blocks overlap.
constexpr size_t kChunkBlocks = 16;

struct ChunkLevels {
    IntBlock red[kChunkBlocks];
    IntBlock green[kChunkBlocks];
    IntBlock blue[kChunkBlocks];
    IntBlock high[kChunkBlocks];
    IntBlock delta[kChunkBlocks];
    FloatBlock hue[kChunkBlocks];
    FloatBlock saturation[kChunkBlocks];
};

// Pass 1: the channels, the hexcone's value (the largest channel) and delta (largest -
// smallest). Returns whether any pixel has a colour.
LANTERN_PIXEL_LOOP bool FindValues(const uint8_t* pixels, size_t count, ChunkLevels& levels) {
    IntBlock anyDelta{};
    for (size_t j = 0; j < count; ++j) {
        PixelBlock p;
        std::memcpy(&p, pixels + j * kBlockBytes, kBlockBytes);
        const IntBlock r = levels.red[j] = (IntBlock)(p & 0xFF);
        const IntBlock g = levels.green[j] = (IntBlock)((p >> 8) & 0xFF);
        const IntBlock b = levels.blue[j] = (IntBlock)((p >> 16) & 0xFF);
        const IntBlock redOrGreen = r > g ? r : g;
        const IntBlock lowRedOrGreen = r < g ? r : g;
        levels.high[j] = redOrGreen > b ? redOrGreen : b;
        levels.delta[j] = levels.high[j] - (lowRedOrGreen < b ? lowRedOrGreen : b);
        anyDelta |= levels.delta[j];
    }
    bool coloured = false;
    for (size_t lane = 0; lane < kBlockPixels; ++lane) {
        coloured |= anyDelta[lane] != 0;
    }
    return coloured;
}

// Pass 2: hue in degrees after the shift, wrapped into 0..360, and the scaled saturation. The
// hue starts at 0, 2 or 4 sixths for a red, green or blue maximum (in that order of precedence)
// and moves by the difference of the other two channels over delta. Gray pixels get the shift
// alone, which is never used: their saturation is 0, which makes every level the value.
LANTERN_PIXEL_LOOP void FindHueAndSaturation(size_t count, float shift, float saturationScale,
                                             ChunkLevels& levels) {
    const IntBlock one = IntBlock{} + 1;
    const IntBlock turn = (IntBlock)(FloatBlock{} + 360.0f);
    for (size_t j = 0; j < count; ++j) {
        const IntBlock r = levels.red[j], g = levels.green[j], b = levels.blue[j];
        const IntBlock high = levels.high[j], delta = levels.delta[j];
        const IntBlock redHigh = r == high;
        const IntBlock greenHigh = ~redHigh & (g == high);
        const IntBlock difference = redHigh ? g - b : greenHigh ? b - r : r - g;
        const IntBlock base = (4 + (greenHigh & -2)) & ~redHigh;
        // A divisor of 0 becomes 1: a value of 0 has delta 0, and delta 0 a difference of 0.
        const FloatBlock divisorValue =
            __builtin_convertvector(high > one ? high : one, FloatBlock);
        const FloatBlock divisorDelta =
            __builtin_convertvector(delta > one ? delta : one, FloatBlock);
        levels.saturation[j] =
            __builtin_convertvector(delta, FloatBlock) / divisorValue * saturationScale;
        // 0 + x is x for a red maximum, as the difference is never -0.
        FloatBlock hue = (__builtin_convertvector(base, FloatBlock) +
                          __builtin_convertvector(difference, FloatBlock) / divisorDelta) *
                         60.0f;
        // Adding or taking away 0 where no turn is due leaves the hue as it is. The hue lies in
        // 0..360 and the shift in 0..360, so one subtraction wraps the sum as fmod would;
        // x - 360 is exact for x in 360..720.
        hue += (FloatBlock)((IntBlock)(hue < 0.0f) & turn);
        hue += shift;
        levels.hue[j] = hue - (FloatBlock)((IntBlock)(hue >= 360.0f) & turn);
    }
}

// Sectors 0..5 put the value in channel 0, 1, 1, 2, 2, 0, the lowest level in channel
// 2, 2, 0, 0, 1, 1 and the middle level in channel 1, 0, 2, 1, 0, 2: four bits per sector.
constexpr uint32_t kValueChannels = 0x022110;
constexpr uint32_t kLowestChannels = 0x110022;
constexpr uint32_t kMiddleChannels = 0x201201;

// Pass 3: back to red, green and blue, with every level truncated. Every hue lies in 0..360
// (a gray pixel's is the shift alone), so sectors are 0..5. The middle level falls with f in
// odd sectors and rises in even ones; none passes 255, each being the value times a factor
// in 0..1. Levels go to their channels by shifts, without blends; alpha is 0.
LANTERN_PIXEL_LOOP void WriteColours(uint8_t* pixels, size_t count, const ChunkLevels& levels) {
    const PixelBlock valueChannels = PixelBlock{} + kValueChannels;
    const PixelBlock lowestChannels = PixelBlock{} + kLowestChannels;
    const PixelBlock middleChannels = PixelBlock{} + kMiddleChannels;
    for (size_t j = 0; j < count; ++j) {
        const FloatBlock value = __builtin_convertvector(levels.high[j], FloatBlock);
        const FloatBlock saturation = levels.saturation[j];
        const FloatBlock sixths = levels.hue[j] / 60.0f;
        const IntBlock sector = __builtin_convertvector(sixths, IntBlock);
        const FloatBlock f = sixths - __builtin_convertvector(sector, FloatBlock);
        const FloatBlock towardLowest = (sector & 1) != 0 ? f : 1.0f - f;
        const PixelBlock lowest =
            (PixelBlock) __builtin_convertvector(value * (1.0f - saturation), IntBlock);
        const PixelBlock middle = (PixelBlock) __builtin_convertvector(
            value * (1.0f - saturation * towardLowest), IntBlock);
        const PixelBlock nibble = (PixelBlock)(sector << 2);
        const PixelBlock out =
            ((PixelBlock)levels.high[j] << (((valueChannels >> nibble) & 3) << 3)) |
            (lowest << (((lowestChannels >> nibble) & 3) << 3)) |
            (middle << (((middleChannels >> nibble) & 3) << 3));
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
        if (!FindValues(pixels, chunk, levels) || desaturation == 255) {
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
