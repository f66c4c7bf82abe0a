// The texture generator's picture operators. Each works on the scratch image in place (or
// through a temporary image where it builds a new picture) and reads other layers only.
#pragma once

#include "demo/content/texture_image.h"

#include <cstdint>
#include <string>
#include <vector>

namespace lantern {

// Noise and cells.
std::vector<uint8_t> ValueNoisePlane(int side, uint32_t cells, uint32_t seed);
void ValueNoise(TextureImage& image, uint32_t cells, uint32_t seed);
void FractalNoise(TextureImage& image, int first, int last, int balance, int seedOffset);
void Cells(TextureImage& image, int count, int scale, int seed);
void CellMosaic(TextureImage& image, int count, int seed);

// Colour and layer arithmetic, pixel by pixel.
void ColorMap(TextureImage& image, Pixel from, Pixel to, int channel);
void ModulateByLayer(TextureImage& image, const TextureImage& layer, int channel);
void ModulateByConstant(TextureImage& image, int k);
void CopyLayer(TextureImage& image, const TextureImage& layer);
void MixLayer(TextureImage& image, const TextureImage& layer, int t);
void MaskMixLayer(TextureImage& image, const TextureImage& layer, const TextureImage& mask,
                  int channel);
void ClampChannel(TextureImage& image, int channel, int low, int high);
void SineChannel(TextureImage& image, int channel, int frequency);
void MaxLayer(TextureImage& image, const TextureImage& layer);
void HueSaturation(TextureImage& image, int hueShift, int desaturation);
void Invert(TextureImage& image);
void Contrast(TextureImage& image, int k);

// Filters and warps that read neighbouring pixels.
void Displace(TextureImage& image, const TextureImage& layer, int channel, int ax, int ay);
void CrossBlur(TextureImage& image, int passes, int radius);
void DirectionalBlur(TextureImage& image, const TextureImage& layer, int channel, int samples);
void SineWarp(TextureImage& image, int fx, int fy, int ax, int ay);
void Emboss(TextureImage& image);
void BumpDisplace(TextureImage& image, const TextureImage& layer, int channel, int strength);
void Pixelate(TextureImage& image, int nx, int ny);
void Offset(TextureImage& image, int ox, int oy);
void RotateScale(TextureImage& image, int cx, int cy, int zx, int zy, int fine, int angle);

// Shapes drawn from nothing.
void RadialGlow(TextureImage& image, int radius);
void Ring(TextureImage& image, int radius, int width, int cx, int cy);
void FourCornerGradient(TextureImage& image, Pixel c0, Pixel c1, Pixel c2, Pixel c3);
void RoundedRect(TextureImage& image, int x, int y, int w, int h, int radius);

struct TextStyle {
    int height = 0; // 1/256 of the side
    int x = 0;      // 1/256 of the side
    int y = 0;      // 1/256 of the side
    bool bold = false;
    bool italic = false;
    int font = 0;    // index into the face table
    int spacing = 0; // 1/256 of the side
};

// The twelve face names of the text operator, by font index.
const char* TextFaceName(int font);

// White text on black, wrapped at the edges; without a rasteriser the image turns black.
void Text(TextureImage& image, const FontRasteriser* fonts, const TextStyle& style,
          const std::string& text);

} // namespace lantern
