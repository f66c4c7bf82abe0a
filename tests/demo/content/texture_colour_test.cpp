#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"
#include "tests/demo/content/texture_test_support.h"

#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace lantern {
namespace {

using test::PatternImage;
using test::ReferenceLerp;

TEST(TextureLerpTest, RoundsTowardMinusInfinityAndStaysBetweenEnds) {
    EXPECT_EQ(LerpByte(0, 255, 128), 127);
    EXPECT_EQ(LerpByte(255, 0, 128), 127);   // 255 + floor(-255 * 128 / 256) = 255 - 128
    EXPECT_EQ(LerpByte(10, 9, 1), 9);        // floor(-1/256) = -1
    EXPECT_EQ(LerpByte(200, 100, 255), 100); // 200 + floor(-99.6) = 100
    for (int a = 0; a < 256; a += 15) {
        for (int b = 0; b < 256; b += 17) {
            for (int t = 0; t < 256; t += 5) {
                EXPECT_EQ(LerpByte(a, b, t), ReferenceLerp(a, b, t));
            }
        }
    }
}

// Each per-pixel operator against the formula written out per byte.
struct PerByteCase {
    const char* name;
    std::function<void(TextureImage&, const TextureImage&)> run;
    std::function<int(int value, int channel, int layerByte, const uint8_t* layerPixel)> expected;
};

TEST(TextureColourTest, PerPixelOperatorsMatchTheirFormulas) {
    const PerByteCase cases[] = {
        {"Invert", [](TextureImage& s, const TextureImage&) { Invert(s); },
         [](int v, int, int, const uint8_t*) { return 255 - v; }},
        {"Contrast 128 keeps", [](TextureImage& s, const TextureImage&) { Contrast(s, 128); },
         [](int v, int, int, const uint8_t*) { return v; }},
        {"Contrast 255 doubles", [](TextureImage& s, const TextureImage&) { Contrast(s, 255); },
         [](int v, int, int, const uint8_t*) {
             const int a = 255 * (v - 128) / 128;
             return a < -128 ? 0 : a >= 128 ? 255 : a + 128;
         }},
        {"Modulate 128 keeps",
         [](TextureImage& s, const TextureImage&) { ModulateByConstant(s, 128); },
         [](int v, int, int, const uint8_t*) { return v; }},
        {"Modulate 0 blackens",
         [](TextureImage& s, const TextureImage&) { ModulateByConstant(s, 0); },
         [](int, int, int, const uint8_t*) { return 0; }},
        {"Modulate 200 brightens",
         [](TextureImage& s, const TextureImage&) { ModulateByConstant(s, 200); },
         [](int v, int, int, const uint8_t*) { return std::min(255, v + (255 - v) * 72 / 128); }},
        {"Modulate by layer",
         [](TextureImage& s, const TextureImage& l) { ModulateByLayer(s, l, 2); },
         [](int v, int, int, const uint8_t* lp) {
             const int k = lp[2];
             return k <= 128 ? v * k / 128 : std::min(255, v + (255 - v) * (k - 128) / 128);
         }},
        {"CopyLayer", [](TextureImage& s, const TextureImage& l) { CopyLayer(s, l); },
         [](int, int, int lb, const uint8_t*) { return lb; }},
        {"MixLayer", [](TextureImage& s, const TextureImage& l) { MixLayer(s, l, 77); },
         [](int v, int, int lb, const uint8_t*) { return ReferenceLerp(v, lb, 77); }},
        {"MaxLayer", [](TextureImage& s, const TextureImage& l) { MaxLayer(s, l); },
         [](int v, int, int lb, const uint8_t*) { return std::max(v, lb); }},
        {"ClampChannel", [](TextureImage& s, const TextureImage&) { ClampChannel(s, 1, 40, 90); },
         [](int v, int c, int, const uint8_t*) { return c == 1 ? std::clamp(v, 40, 90) : v; }},
        {"ClampChannel low >= high does nothing",
         [](TextureImage& s, const TextureImage&) { ClampChannel(s, 1, 90, 90); },
         [](int v, int, int, const uint8_t*) { return v; }},
        {"SineChannel", [](TextureImage& s, const TextureImage&) { SineChannel(s, 3, 9); },
         [](int v, int c, int, const uint8_t*) {
             return c == 3 ? std::abs(static_cast<int>(
                                 std::sin(static_cast<float>(v * 9) * 0.0123564815f) * 255.0f))
                           : v;
         }},
    };
    for (const PerByteCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        const TextureImage before = PatternImage(16);
        const TextureImage layer = PatternImage(16, 3);
        TextureImage image = before;
        testCase.run(image, layer);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const int expected =
                        testCase.expected(before.At(x, y)[c], c, layer.At(x, y)[c], layer.At(x, y));
                    ASSERT_EQ(image.At(x, y)[c], expected) << x << "," << y << " channel " << c;
                }
            }
        }
    }
}

TEST(TextureColourTest, ColorMapLooksUpTheChosenChannel) {
    const TextureImage before = PatternImage(8);
    TextureImage image = before;
    const Pixel from = {10, 200, 0, 255};
    const Pixel to = {250, 20, 255, 0};
    ColorMap(image, from, to, 2);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            const int v = before.At(x, y)[2];
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(image.At(x, y)[c], ReferenceLerp(from[c], to[c], v));
            }
        }
    }
}

TEST(TextureColourTest, MaskMixLayerTakesTheMaskChannelAsWeight) {
    const TextureImage before = PatternImage(8);
    const TextureImage layer = PatternImage(8, 1);
    const TextureImage mask = PatternImage(8, 2);
    TextureImage image = before;
    MaskMixLayer(image, layer, mask, 3);
    for (int y = 0; y < 8; ++y) {
        for (int x = 0; x < 8; ++x) {
            for (int c = 0; c < 4; ++c) {
                EXPECT_EQ(image.At(x, y)[c],
                          ReferenceLerp(before.At(x, y)[c], layer.At(x, y)[c], mask.At(x, y)[3]));
            }
        }
    }
}

// Hue and saturation by the hexcone model, worked out by hand.
TEST(TextureColourTest, HueSaturationRotatesHueAndClearsAlpha) {
    TextureImage image(2);
    image.Set(0, 0, {255, 0, 0, 77});    // pure red, hue 0
    image.Set(1, 0, {100, 100, 100, 9}); // gray: hue undefined
    image.Set(0, 1, {200, 100, 100, 1}); // hue 0, saturation 0.5
    image.Set(1, 1, {0, 0, 0, 5});
    // 85 * 360/255 = 120 degrees: red becomes green.
    HueSaturation(image, 85, 0);
    EXPECT_EQ(image.Get(0, 0), (Pixel{0, 255, 0, 0}));
    EXPECT_EQ(image.Get(1, 0), (Pixel{100, 100, 100, 0}));
    EXPECT_EQ(image.Get(0, 1), (Pixel{100, 200, 100, 0}));
    EXPECT_EQ(image.Get(1, 1), (Pixel{0, 0, 0, 0}));

    TextureImage faded(2);
    faded.Fill({200, 100, 100, 255});
    // Desaturation 255 leaves saturation 0: value on every channel.
    HueSaturation(faded, 0, 255);
    EXPECT_EQ(faded.Get(0, 0), (Pixel{200, 200, 200, 0}));
}

} // namespace
} // namespace lantern
