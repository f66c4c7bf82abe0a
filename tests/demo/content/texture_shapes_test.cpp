/*
 * Checks the shape and text operators against hand-worked values: the radial glow, the ring, the
 * four-corner gradient, the rounded rectangle and text drawn through the platform font rasteriser.
 * Shapes come out gray in all four channels, which GrayAt asserts at every probe. Position and
 * size bytes are scaled by the side, and drawing wraps around the edges.
 */
#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"
#include "demo/platform/font_rasteriser.h"
#include "tests/demo/content/texture_test_support.h"

#include <cmath>
#include <gtest/gtest.h>

namespace lantern {
namespace {

using test::PatternImage;
using test::ReferenceLerp;

// A non-gray pixel fails the test, but channel 0 is still returned so the caller's comparison also
// runs.
uint8_t GrayAt(const TextureImage& image, int x, int y) {
    const Pixel p = image.Get(x, y);
    EXPECT_TRUE(p[0] == p[1] && p[1] == p[2] && p[2] == p[3]) << "not gray at " << x << "," << y;
    return p[0];
}

TEST(TextureShapesTest, RadialGlowFallsOffFromTheCentre) {
    TextureImage image(16);
    RadialGlow(image, 128);
    EXPECT_EQ(GrayAt(image, 8, 8), 255);
    // 255 - 1 * (255 / 128) * 255 / 8 = 191.5
    EXPECT_EQ(GrayAt(image, 8, 9), 191);
    // The corner lies farther out than the radius, so the glow clamps at 0 instead of going
    // negative.
    EXPECT_EQ(GrayAt(image, 0, 0), 0);
    // A zero radius lights the centre alone.
    RadialGlow(image, 0);
    EXPECT_EQ(GrayAt(image, 8, 8), 255);
    EXPECT_EQ(GrayAt(image, 8, 9), 0);
}

TEST(TextureShapesTest, RingShadesItsRimsOverAQuarterPixelOnSide64) {
    TextureImage image = PatternImage(64);
    // Inner radius 64 * 64 >> 8 = 16, outer 64 * 96 >> 8 = 24, rim S / 256 = 0.25 px;
    // moved by 64 * (160 - 128) >> 8 = 8 across, 64 * (96 - 128) >> 8 = -8 down.
    Ring(image, 64, 32, 160, 96);
    // Converts offsets from the ring's shifted centre (40, 24) into image coordinates.
    auto at = [&](int dx, int dy) { return GrayAt(image, 32 + dx + 8, 32 + dy - 8); };
    EXPECT_EQ(at(20, 0), 254); // inside: (255 * 255) >> 8
    EXPECT_EQ(at(16, 0), 254); // on the inner radius: rim distance 0
    EXPECT_EQ(at(0, 0), 0);
    EXPECT_EQ(at(15, 4), 0); // 15.52: half a pixel inside the inner radius
    // The point (24, 1) is about 24.02 from the centre, 0.02 inside the 0.25 px outer rim. That
    // gives t = 233 and a final value of 232.
    const float l = std::sqrt(24.0f * 24 + 1);
    const int t = static_cast<int>(255.0f - (l - 24) * 255.0f / 0.25f);
    EXPECT_EQ(at(24, 1), (255 * t) >> 8);
    // At 26 the point lies past the outer radius plus its rim, so it is black.
    EXPECT_EQ(at(26, 0), 0);
}

// The lerps place c0 top-left, c1 top-right, c2 bottom-left and c3 bottom-right. With t = x * 16
// at side 16, the last column reaches t = 240, so c1 is never reached exactly.
TEST(TextureShapesTest, FourCornerGradientLerpsAcrossThenDown) {
    TextureImage image(16);
    const Pixel c0 = {0, 0, 0, 255}, c1 = {255, 0, 0, 255}, c2 = {0, 255, 0, 0},
                c3 = {0, 0, 255, 0};
    FourCornerGradient(image, c0, c1, c2, c3);
    EXPECT_EQ(image.Get(0, 0), c0);
    for (int y = 0; y < 16; y += 5) {
        for (int x = 0; x < 16; x += 3) {
            for (int c = 0; c < 4; ++c) {
                const int top = ReferenceLerp(c0[c], c1[c], x * 16);
                const int bottom = ReferenceLerp(c2[c], c3[c], x * 16);
                ASSERT_EQ(image.Get(x, y)[c], ReferenceLerp(top, bottom, y * 16));
            }
        }
    }
}

TEST(TextureShapesTest, RoundedRectFillsAndRoundsItsCorners) {
    TextureImage image = PatternImage(64);
    // left 0, top 0, width 64 * 128 >> 8 = 32, height 64 * 64 >> 8 = 16;
    // n = 255 * ((16 div 2) mod 256) div 255 = 8.
    RoundedRect(image, 0, 0, 127, 63, 255);
    // (16, 8) lies inside the 32 by 16 box, so it is full white. The next two probes are just
    // right of it and just below it.
    EXPECT_EQ(GrayAt(image, 16, 8), 255);
    EXPECT_EQ(GrayAt(image, 40, 8), 0);
    EXPECT_EQ(GrayAt(image, 16, 20), 0);
    // Top-left corner: inner point (7, 7); offset (i, j) lands on (7 - i, 7 - j).
    EXPECT_EQ(GrayAt(image, 7, 7), 254); // d = 0 < n
    EXPECT_EQ(GrayAt(image, 0, 0), 0);   // d = 9.9
    // (0, 3) is offset (7, 4) from the inner corner point, about 8.06 away. That is 0.06 past
    // radius 8, within the rim.
    const float d = std::sqrt(7.0f * 7 + 4 * 4);
    const int t = static_cast<int>(255.0f - (d - 8) * 255.0f / 0.25f);
    EXPECT_EQ(GrayAt(image, 0, 3), (255 * t) >> 8);
    // Mirrors: top-right (31 - 7 + i), bottom-left, bottom-right.
    EXPECT_EQ(GrayAt(image, 31, 0), 0);
    EXPECT_EQ(GrayAt(image, 31, 3), (255 * t) >> 8);
    EXPECT_EQ(GrayAt(image, 0, 12), (255 * t) >> 8);
    EXPECT_EQ(GrayAt(image, 31, 15), 0);
}

// The width and height bytes act as (byte + 1) * side >> 8: 63 gives 16 and 255 gives 64, which
// also fits the 127 to 32 case above. Radius 0 leaves square corners.
TEST(TextureShapesTest, RoundedRectWrapsPastTheEdges) {
    TextureImage image(64);
    // left = 224 * 64 >> 8 = 56, width 16: columns 56..63 and 0..7.
    RoundedRect(image, 224, 0, 63, 255, 0);
    EXPECT_EQ(GrayAt(image, 60, 30), 255);
    EXPECT_EQ(GrayAt(image, 3, 30), 255);
    // Column 8 is the first column past the wrapped span 56..63, 0..7.
    EXPECT_EQ(GrayAt(image, 8, 30), 0);
}

TEST(TextureShapesTest, TextIsWhiteOnBlackAndWrapsAtTheEdges) {
    FontRasteriser fonts;
    // The text checks need a working rasteriser, so they stop here without one.
    ASSERT_TRUE(fonts.Ready());
    TextStyle style;
    style.height = 128;
    TextureImage origin = PatternImage(64);
    Text(origin, &fonts, style, "WW");
    int lit = 0;
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            lit += GrayAt(origin, x, y) > 128;
        }
    }
    EXPECT_GT(lit, 40);
    // Moved 3/4 of the side right and down: what ran past the edges comes back at the other side.
    style.x = 192;
    style.y = 192;
    TextureImage moved(64);
    Text(moved, &fonts, style, "WW");
    for (int y = 0; y < 64; ++y) {
        for (int x = 0; x < 64; ++x) {
            ASSERT_EQ(moved.Get((x + 48) % 64, (y + 48) % 64), origin.Get(x, y));
        }
    }
}

TEST(TextureShapesTest, TextStylesChangeTheGlyphs) {
    FontRasteriser fonts;
    auto render = [&](TextStyle style) {
        TextureImage image(256);
        Text(image, &fonts, style, "Lantern");
        return image;
    };
    auto coverage = [&](TextStyle style) {
        const TextureImage image = render(style);
        long sum = 0;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                sum += image.At(x, y)[0];
            }
        }
        return sum;
    };
    auto rightmostLitColumn = [&](TextStyle style) {
        const TextureImage image = render(style);
        int rightmost = -1;
        for (int y = 0; y < 256; ++y) {
            for (int x = 0; x < 256; ++x) {
                if (image.At(x, y)[0] > 0) {
                    rightmost = std::max(rightmost, x);
                }
            }
        }
        return rightmost;
    };
    TextStyle plain;
    plain.height = 40;
    TextStyle bold = plain;
    bold.bold = true;
    TextStyle spaced = plain;
    spaced.spacing = 2; // 2 pixels after each of the seven characters
    EXPECT_GT(coverage(bold), coverage(plain));
    // Only the six gaps before the last glyph move its lit pixels, hence 12 rather than 14.
    EXPECT_EQ(rightmostLitColumn(spaced), rightmostLitColumn(plain) + 12);
    // Face bytes map to names through TextFaceName; this pins indexes 2, 11 and 12.
    EXPECT_STREQ(TextFaceName(2), "Courier New");
    EXPECT_STREQ(TextFaceName(11), "Symbol");
    EXPECT_STREQ(TextFaceName(12), "Arial");
}

// With no rasteriser, every channel is cleared to 0, alpha included.
TEST(TextureShapesTest, TextWithoutRasteriserIsBlack) {
    TextureImage image = PatternImage(16);
    Text(image, nullptr, TextStyle{}, "x");
    EXPECT_EQ(image.Get(5, 5), (Pixel{0, 0, 0, 0}));
}

} // namespace
} // namespace lantern
