// Operators that draw a new gray picture from their parameters alone: glow, ring, gradient,
// rounded rectangle and text.
#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"
#include "demo/platform/font_rasteriser.h"

#include <algorithm>
#include <cmath>

namespace lantern {

namespace {

float DistanceFromCentre(int side, int x, int y) {
    // Measured from pixel (S/2, S/2).
    const float dx = static_cast<float>(x - side / 2);
    const float dy = static_cast<float>(y - side / 2);
    return std::sqrt(dx * dx + dy * dy);
}

// 255 inside, falling to 0 over `edge` pixels past `border`, as the ring and the rounded
// corners shade their rims; truncated toward zero.
int RimFalloff(float distanceFromBorder, float edge) {
    // Both sides of the border fade alike. With edge 2 and d 1, the result is 255 - 127.5,
    // truncated to 127.
    const float d = std::abs(distanceFromBorder);
    return d < edge ? static_cast<int>(255.0f - d * 255.0f / edge) : 0;
}

constexpr const char* kTextFaces[] = {
    "Arial",        "Verdana", "Courier New", "Webdings",        "Lucida Console",
    "Tahoma",       "Impact",  "Wingdings",   "Times New Roman", "Microsoft Sans Serif",
    "Trebuchet MS", "Symbol",
};

} // namespace

void RadialGlow(TextureImage& image, int radius) {
    const int side = image.Side();
    // v = 255 - dist * (255 / radius) * 255 / (S/2). With side 256 and radius 255 it reaches 0
    // near distance 128.
    const float perPixel = 255.0f / static_cast<float>(radius);
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float dist = DistanceFromCentre(side, x, y);
            // A zero radius leaves only the centre pixel lit instead of dividing by zero.
            const float v = radius == 0
                                ? (dist == 0 ? 255.0f : 0.0f)
                                : 255.0f - dist * perPixel * 255.0f / static_cast<float>(side / 2);
            // Clamping before the byte cast keeps far pixels at 0 rather than wrapping.
            image.SetGray(x, y, static_cast<uint8_t>(std::clamp(v, 0.0f, 255.0f)));
        }
    }
}

void Ring(TextureImage& image, int radius, int width, int cx, int cy) {
    const int side = image.Side();
    // Radius and width are in 1/256 of the side, and the rim fades over one such unit.
    const int inner = (side * radius) >> 8;
    const int outer = (side * (radius + width)) >> 8;
    const float edge = static_cast<float>(side) / 256.0f;
    // With cx and cy at 128 there is no shift. Writes go to the shifted, wrapped position, and the
    // shift maps distinct pixels to distinct pixels, so every pixel is written once.
    const int shiftX = (side * (cx - 128)) >> 8;
    const int shiftY = (side * (cy - 128)) >> 8;
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            const float l = DistanceFromCentre(side, x, y);
            int t = 0;
            if (static_cast<float>(inner) < l && l < static_cast<float>(outer)) {
                t = 255;
            } else if (std::abs(l - static_cast<float>(inner)) < edge) {
                t = RimFalloff(l - static_cast<float>(inner), edge);
            } else {
                t = RimFalloff(l - static_cast<float>(outer), edge);
            }
            // The >> 8 turns a full 255 into 254 (65025 >> 8).
            image.SetGray(x + shiftX, y + shiftY, static_cast<uint8_t>((255 * t) >> 8));
        }
    }
}

void FourCornerGradient(TextureImage& image, Pixel c0, Pixel c1, Pixel c2, Pixel c3) {
    const int side = image.Side();
    for (int y = 0; y < side; ++y) {
        for (int x = 0; x < side; ++x) {
            // tx runs 0..255. With side 512, x = 511 gives 255, so LerpByte stops one step short
            // of c1 and c3.
            const int tx = x * 256 / side;
            image.Set(x, y,
                      LerpPixel(LerpPixel(c0, c1, tx), LerpPixel(c2, c3, tx), y * 256 / side));
        }
    }
}

void RoundedRect(TextureImage& image, int x, int y, int w, int h, int radius) {
    const int side = image.Side();
    // Cleared first, because only the rectangle and its corners are drawn.
    image.Fill({0, 0, 0, 0});
    const int left = (x * side) >> 8;
    const int top = (y * side) >> 8;
    // w = 255 spans the whole side. Writes wrap.
    const int width = (side * (w + 1)) >> 8;
    const int height = ((h + 1) * side) >> 8;
    if (height >= 1) {
        for (int j = 0; j < height; ++j) {
            for (int i = 0; i < width; ++i) {
                image.SetGray(left + i, top + j, 255);
            }
        }
    }
    if (radius == 0) {
        return;
    }
    // The corner size is radius/255 of half the smaller side. With side 256 and w = h = 127, width
    // and height are 128, and radius 255 gives n = 64.
    const int n = radius * ((std::min(height, width) / 2) % 256) / 255;
    const float edge = static_cast<float>(side) / 256.0f;
    for (int j = 0; j < n; ++j) {
        for (int i = 0; i < n; ++i) {
            // i and j are measured outward from the inner corner point at (left + n - 1, top + n -
            // 1).
            const float d = std::sqrt(static_cast<float>(i * i + j * j));
            const int t =
                d < static_cast<float>(n) ? 255 : RimFalloff(d - static_cast<float>(n), edge);
            const uint8_t v = static_cast<uint8_t>((255 * t) >> 8);
            // The corner squares' inner points, mirrored outward.
            image.SetGray(left + n - 1 - i, top + n - 1 - j, v);
            image.SetGray(left + width - n + i, top + n - 1 - j, v);
            image.SetGray(left + n - 1 - i, top + height - n + j, v);
            image.SetGray(left + width - n + i, top + height - n + j, v);
        }
    }
}

const char* TextFaceName(int font) {
    // An index past the table falls back to the first face.
    return font >= 0 && font < 12 ? kTextFaces[font] : kTextFaces[0];
}

void Text(TextureImage& image, const FontRasteriser* fonts, const TextStyle& style,
          const std::string& text) {
    const int side = image.Side();
    // The buffer starts at zero, so the image turns black unless the rasteriser writes coverage
    // into it.
    std::vector<uint8_t> coverage(static_cast<size_t>(side) * side, 0);
    if (fonts != nullptr) {
        FontRequest request;
        request.face = TextFaceName(style.font);
        request.cellHeight = (style.height * side) >> 8;
        request.bold = style.bold;
        request.italic = style.italic;
        // Size and spacing are converted from 1/256 of the side to pixels. The buffer is handed
        // over as side by side bytes.
        fonts->DrawText(request, (style.spacing * side) >> 8, text, coverage.data(), side, side);
    }
    const int shiftX = (style.x * side) >> 8;
    const int shiftY = (style.y * side) >> 8;
    for (int by = 0; by < side; ++by) {
        for (int bx = 0; bx < side; ++bx) {
            // Each coverage byte goes to all four channels at the shifted, wrapped position.
            image.SetGray(bx + shiftX, by + shiftY, coverage[bx + by * side]);
        }
    }
}

} // namespace lantern
