// Typed builders of texture operator records: one function per operator, taking the target
// layer, how the result merges (channels and mode) and the operator's own parameters.
#pragma once

#include <array>
#include <cstdint>
#include <string>
#include <vector>

namespace lantern::authoring {

// Holds how an operator's result merges into its layer; Flags packs both fields into the record's
// single flags byte.
struct Merge {
    uint8_t channels = 0x0F; // bits 0-3: red, green, blue, alpha
    uint8_t mode = 0;        // 0 replace, 1 add, 2 subtract, 3 multiply

    // The channel mask is cut to four bits and the mode sits above it. Channels 0x07 with mode 1
    // (add) give 0x17, and kReplaceAll gives 0x0F. A mode above 15 loses its high bits in the byte
    // cast.
    uint8_t Flags() const { return static_cast<uint8_t>((channels & 0x0F) | (mode << 4)); }
};

// kReplaceColour clears bit 3, so alpha is left out of the merge.
constexpr Merge kReplaceAll{0x0F, 0};
constexpr Merge kReplaceColour{0x07, 0};

using Rgba = std::array<uint8_t, 4>;

// One operator record as WriteTextureSection emits it: the opcode, target and flags bytes, then
// the parameter bytes, then the text, but only for opcode 5.
struct TextureOp {
    uint8_t opcode = 0;
    uint8_t target = 0;
    uint8_t flags = 0;
    std::vector<uint8_t> parameters;
    std::string text; // the text operator's string only
};

struct TextureDefinition {
    // Written as one byte. For example, 3 gives a side of 32 << 3 = 256.
    int sizeExponent = 0; // side = 32 << sizeExponent
    int id = 0;
    // WriteTextureSection asserts at most 255 operators, because the count is written as one byte.
    std::vector<TextureOp> operators;
};

namespace op {
TextureOp RadialGlow(int layer, Merge merge, int radius);
TextureOp Displace(int layer, Merge merge, int sourceLayer, int channel, int ax, int ay);
TextureOp CrossBlur(int layer, Merge merge, int passes, int radius);
TextureOp DirectionalBlur(int layer, Merge merge, int sourceLayer, int channel, int samples);
// Text is the only builder that takes a string; TextureOp::text is the field that holds it.
TextureOp Text(int layer, Merge merge, int height, int x, int y, bool bold, bool italic, int font,
               int spacing, const std::string& text);
TextureOp ValueNoise(int layer, Merge merge, int cellsLog2, int seed);
TextureOp FractalNoise(int layer, Merge merge, int first, int last, int balance, int seedOffset);
TextureOp ColorMap(int layer, Merge merge, Rgba from, Rgba to, int channel);
TextureOp ModulateByLayer(int layer, Merge merge, int sourceLayer, int channel);
TextureOp ModulateByConstant(int layer, Merge merge, int k);
TextureOp CopyLayer(int layer, Merge merge, int sourceLayer);
TextureOp Cells(int layer, Merge merge, int count, int scale, int seed);
TextureOp SineWarp(int layer, Merge merge, int fx, int fy, int ax, int ay);
TextureOp MixLayer(int layer, Merge merge, int sourceLayer, int t);
TextureOp MaskMixLayer(int layer, Merge merge, int sourceLayer, int maskLayer, int channel);
TextureOp ClampChannel(int layer, Merge merge, int channel, int low, int high);
TextureOp SineChannel(int layer, Merge merge, int channel, int frequency);
TextureOp MaxLayer(int layer, Merge merge, int sourceLayer);
TextureOp HueSaturation(int layer, Merge merge, int hueShift, int desaturation);
TextureOp Emboss(int layer, Merge merge);
TextureOp Invert(int layer, Merge merge);
TextureOp BumpDisplace(int layer, Merge merge, int sourceLayer, int channel, int strength);
TextureOp Pixelate(int layer, Merge merge, int nx, int ny);
TextureOp Offset(int layer, Merge merge, int ox, int oy);
TextureOp CellMosaic(int layer, Merge merge, int count, int seed);
TextureOp Ring(int layer, Merge merge, int radius, int width, int cx, int cy);
TextureOp Contrast(int layer, Merge merge, int k);
// StoreTexture is the only builder here without a Merge argument.
TextureOp StoreTexture(int layer, int variant, bool keepPixels);
TextureOp FourCornerGradient(int layer, Merge merge, Rgba c0, Rgba c1, Rgba c2, Rgba c3);
TextureOp RotateScale(int layer, Merge merge, int cx, int cy, int zx, int zy, bool fine, int angle);
TextureOp RoundedRect(int layer, Merge merge, int x, int y, int w, int h, int radius);
} // namespace op

} // namespace lantern::authoring
