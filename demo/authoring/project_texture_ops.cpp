// Operator records with their opcodes and parameter bytes in stream order.
#include "demo/authoring/project_texture_ops.h"

#include <initializer_list>

namespace lantern::authoring::op {

namespace {

// Builds an operator record with the opcode, target layer and merge flags as bytes, then the
// parameters in call order. Each parameter is truncated to its low 8 bits, so 300 becomes 44 and
// -1 becomes 255.
TextureOp Record(int opcode, int layer, Merge merge, std::initializer_list<int> parameters) {
    TextureOp record;
    record.opcode = static_cast<uint8_t>(opcode);
    record.target = static_cast<uint8_t>(layer);
    record.flags = merge.Flags();
    for (const int p : parameters) {
        record.parameters.push_back(static_cast<uint8_t>(p));
    }
    return record;
}

// Colour bytes go in front of the existing parameters, so ColorMap's parameter bytes are from, to,
// then channel. Each colour contributes its bytes in its own order.
TextureOp WithColours(TextureOp record, std::initializer_list<Rgba> colours) {
    std::vector<uint8_t> bytes;
    for (const Rgba& c : colours) {
        bytes.insert(bytes.end(), c.begin(), c.end());
    }
    record.parameters.insert(record.parameters.begin(), bytes.begin(), bytes.end());
    return record;
}

} // namespace

// Each builder's opcode and parameter order define its bytes in the stream. Changing either one
// changes what a reader decodes.
TextureOp RadialGlow(int layer, Merge merge, int radius) {
    return Record(0, layer, merge, {radius});
}
TextureOp Displace(int layer, Merge merge, int sourceLayer, int channel, int ax, int ay) {
    // Two zero bytes sit between ax and ay, giving six parameter bytes.
    return Record(2, layer, merge, {sourceLayer, channel, ax, 0, 0, ay});
}
TextureOp CrossBlur(int layer, Merge merge, int passes, int radius) {
    return Record(3, layer, merge, {passes, radius});
}
TextureOp DirectionalBlur(int layer, Merge merge, int sourceLayer, int channel, int samples) {
    return Record(4, layer, merge, {sourceLayer, channel, samples});
}
TextureOp Text(int layer, Merge merge, int height, int x, int y, bool bold, bool italic, int font,
               int spacing, const std::string& text) {
    // Bold and italic become 0 or 1. The text goes into the record's text field, not the parameter
    // bytes.
    TextureOp record =
        Record(5, layer, merge, {height, x, y, bold ? 1 : 0, italic ? 1 : 0, font, spacing});
    record.text = text;
    return record;
}
TextureOp ValueNoise(int layer, Merge merge, int cellsLog2, int seed) {
    return Record(6, layer, merge, {cellsLog2, seed});
}
TextureOp FractalNoise(int layer, Merge merge, int first, int last, int balance, int seedOffset) {
    return Record(7, layer, merge, {first, last, balance, seedOffset});
}
TextureOp ColorMap(int layer, Merge merge, Rgba from, Rgba to, int channel) {
    return WithColours(Record(8, layer, merge, {channel}), {from, to});
}
TextureOp ModulateByLayer(int layer, Merge merge, int sourceLayer, int channel) {
    return Record(9, layer, merge, {sourceLayer, channel});
}
TextureOp ModulateByConstant(int layer, Merge merge, int k) {
    return Record(10, layer, merge, {k});
}
TextureOp CopyLayer(int layer, Merge merge, int sourceLayer) {
    return Record(11, layer, merge, {sourceLayer});
}
TextureOp Cells(int layer, Merge merge, int count, int scale, int seed) {
    return Record(12, layer, merge, {count, scale, seed});
}
TextureOp SineWarp(int layer, Merge merge, int fx, int fy, int ax, int ay) {
    return Record(14, layer, merge, {fx, fy, ax, ay});
}
TextureOp MixLayer(int layer, Merge merge, int sourceLayer, int t) {
    return Record(15, layer, merge, {sourceLayer, t});
}
TextureOp MaskMixLayer(int layer, Merge merge, int sourceLayer, int maskLayer, int channel) {
    return Record(16, layer, merge, {sourceLayer, maskLayer, channel});
}
TextureOp ClampChannel(int layer, Merge merge, int channel, int low, int high) {
    return Record(17, layer, merge, {channel, low, high});
}
TextureOp SineChannel(int layer, Merge merge, int channel, int frequency) {
    return Record(18, layer, merge, {channel, frequency});
}
TextureOp MaxLayer(int layer, Merge merge, int sourceLayer) {
    return Record(19, layer, merge, {sourceLayer});
}
TextureOp HueSaturation(int layer, Merge merge, int hueShift, int desaturation) {
    return Record(20, layer, merge, {hueShift, desaturation});
}
TextureOp Emboss(int layer, Merge merge) {
    return Record(21, layer, merge, {});
}
TextureOp Invert(int layer, Merge merge) {
    return Record(22, layer, merge, {});
}
TextureOp BumpDisplace(int layer, Merge merge, int sourceLayer, int channel, int strength) {
    return Record(23, layer, merge, {sourceLayer, channel, strength});
}
TextureOp Pixelate(int layer, Merge merge, int nx, int ny) {
    return Record(24, layer, merge, {nx, ny});
}
TextureOp Offset(int layer, Merge merge, int ox, int oy) {
    return Record(25, layer, merge, {ox, oy});
}
TextureOp CellMosaic(int layer, Merge merge, int count, int seed) {
    return Record(26, layer, merge, {count, seed});
}
TextureOp Ring(int layer, Merge merge, int radius, int width, int cx, int cy) {
    return Record(28, layer, merge, {radius, width, cx, cy});
}
TextureOp Contrast(int layer, Merge merge, int k) {
    return Record(29, layer, merge, {k});
}
TextureOp StoreTexture(int layer, int variant, bool keepPixels) {
    // Passes Merge{0, 0} instead of taking a merge. keepPixels is written as 0 or 1 after the
    // variant.
    return Record(30, layer, Merge{0, 0}, {variant, keepPixels ? 1 : 0});
}
TextureOp FourCornerGradient(int layer, Merge merge, Rgba c0, Rgba c1, Rgba c2, Rgba c3) {
    // The four corner colours are the whole parameter list.
    return WithColours(Record(31, layer, merge, {}), {c0, c1, c2, c3});
}
TextureOp RotateScale(int layer, Merge merge, int cx, int cy, int zx, int zy, bool fine,
                      int angle) {
    // The fine flag becomes 0 or 1 and precedes the angle, which keeps only its low 8 bits.
    return Record(32, layer, merge, {cx, cy, zx, zy, fine ? 1 : 0, angle});
}
TextureOp RoundedRect(int layer, Merge merge, int x, int y, int w, int h, int radius) {
    return Record(33, layer, merge, {x, y, w, h, radius});
}

} // namespace lantern::authoring::op
