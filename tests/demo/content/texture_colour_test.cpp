/*
 * Checks the colour operators and LerpByte against reference formulas written out with plain
 * integer division, branches and single-precision floats. Each test runs an operator on a copy of
 * a pattern, random or exhaustive image and compares every byte with the reference, so any
 * rounding difference fails at the first pixel it touches. ExhaustivePairs builds a side-128 pair
 * whose bytes and weights run through all 256 levels, kOddSides adds random images whose sides are
 * not powers of two, and ExpectEveryPixel holds the copy, run and pixel-by-pixel compare shared by
 * the larger tests.
 */
#include "demo/content/texture_operators.h"
#include "demo/content/texture_sampling.h"
#include "tests/demo/content/texture_test_support.h"

#include <algorithm>
#include <cmath>
#include <functional>
#include <gtest/gtest.h>

namespace lantern {
namespace {

using test::kOddSides;
using test::PatternImage;
using test::RandomImage;
using test::ReferenceLerp;

// The operators' formulas written out with division and branches.
int ReferenceContrast(int v, int k) {
    // C++ division truncates toward zero, so a negative product rounds up: k 255 and v 0 give
    // -255, below -128, so 0; v 150 gives 5610 / 128 = 43 and then 171; k 128 gives a = v - 128
    // exactly and returns v.
    const int a = k * (v - 128) / 128;
    // The test is strictly below -128, so an a of exactly -128 maps to 0 through a + 128, the same
    // result a clamp would give.
    return a < -128 ? 0 : a >= 128 ? 255 : a + 128;
}

int ReferenceModulate(int c, int k) {
    // Up to 128 the factor scales c down by k / 128; above it, c moves toward 255 by (k - 128) /
    // 128 of the gap. For c 100 and k 200: 100 + 155 * 72 / 128 = 100 + 87 = 187. At k 128 both
    // branches give c.
    return k <= 128 ? c * k / 128 : std::min(255, c + (255 - c) * (k - 128) / 128);
}

// The hexcone model in single precision, step by step with branches and fmod.
Pixel ReferenceHueSaturation(const uint8_t* in, int hueShift, int desaturation) {
    // Only the three colour channels are read; alpha in[3] never is.
    const float r = in[0], g = in[1], b = in[2];
    const float value = std::max({r, g, b});
    const float low = std::min({r, g, b});
    float saturation = value > 0 ? (value - low) / value : 0.0f;
    // -1 marks an undefined hue for grays; it is only used after the saturation > 0 check below,
    // which a gray fails whatever the shift.
    float hue = -1.0f;
    if (saturation > 0) {
        const float delta = value - low;
        // Ties go to red before green before blue: (255, 255, 0) takes the red branch, with hue
        // (255 - 0) / 255 * 60 = 60.
        if (r == value) {
            hue = (g - b) / delta;
        } else if (g == value) {
            hue = 2.0f + (b - r) / delta;
        } else {
            hue = 4.0f + (r - g) / delta;
        }
        hue *= 60.0f;
        if (hue < 0) {
            hue += 360.0f;
        }
    }
    // The factor is 360 / 255, as the hand-worked test below uses it: a shift of 85 adds 120
    // degrees and 255 just under a full turn.
    hue += static_cast<float>(hueShift) * 1.4117647058823528f;
    // The factor runs from 1 at desaturation 0 down to 0 at 255, and 0 leaves value in every
    // channel.
    saturation *= static_cast<float>(255 - desaturation) / 255.0f;
    std::array<float, 3> out = {value, value, value};
    if (saturation > 0) {
        // fmod brings a hue of 360 or more back under 360; a negative result is moved up by the
        // check that follows.
        hue = std::fmod(hue, 360.0f);
        if (hue < 0) {
            hue += 360.0f;
        }
        // The sector is the whole part of hue / 60 and f the fraction within it; p, q and t are
        // the hexcone levels that the sector table arranges.
        const int sector = static_cast<int>(hue / 60.0f);
        const float f = hue / 60.0f - static_cast<float>(sector);
        const float p = value * (1 - saturation);
        const float q = value * (1 - saturation * f);
        const float t = value * (1 - saturation * (1 - f));
        const std::array<float, 3> sectors[6] = {{value, t, p}, {q, value, p}, {p, value, t},
                                                 {p, q, value}, {t, p, value}, {value, p, q}};
        // std::min keeps the index inside the six rows even if hue / 60 rounds up to 6 in single
        // precision.
        out = sectors[std::min(sector, 5)];
    }
    // Truncates toward zero and caps at 255; the alpha of the result is always 0.
    auto channel = [](float v) { return static_cast<uint8_t>(std::min(255, static_cast<int>(v))); };
    return {channel(out[0]), channel(out[1]), channel(out[2]), 0};
}

// Runs an operator on a copy of `in` and compares each pixel with `expected(pixel index)`,
// stopping at the first difference.
void ExpectEveryPixel(const TextureImage& in, const std::function<void(TextureImage&)>& run,
                      const std::function<Pixel(size_t pixel)>& expected) {
    // Works on a copy, so `in` stays the input for `expected`; ASSERT_EQ returns from this helper
    // at the first mismatch, and the calling test goes on with its next case.
    TextureImage out = in;
    run(out);
    const uint8_t* o = out.Data();
    // ByteCount / 4 is the pixel count, at four bytes per pixel.
    for (size_t pixel = 0; pixel < in.ByteCount() / 4; ++pixel) {
        const uint8_t* got = o + pixel * 4;
        ASSERT_EQ((Pixel{got[0], got[1], got[2], got[3]}), expected(pixel))
            << "side " << in.Side() << " pixel " << pixel;
    }
}

// Side 128: byte c of pixel p is (4p + c) & 255 in the values and p >> 6 in every channel of
// the weights, so every weight meets every value in every channel.
struct ExhaustivePairs {
    TextureImage values{128};
    TextureImage weights{128};
    ExhaustivePairs() {
        for (size_t i = 0; i < values.ByteCount(); ++i) {
            // Byte i takes value i & 255 and weight i >> 8: byte 300 is value 44 with weight 1,
            // and the 65536 bytes give weights 0 to 255 in runs of 256 bytes.
            values.Data()[i] = static_cast<uint8_t>(i & 255);
            weights.Data()[i] = static_cast<uint8_t>(i >> 8);
        }
    }
};

TEST(TextureLerpTest, RoundsTowardMinusInfinityAndStaysBetweenEnds) {
    // 0 + floor(255 * 128 / 256) = floor(127.5) = 127.
    EXPECT_EQ(LerpByte(0, 255, 128), 127);
    EXPECT_EQ(LerpByte(255, 0, 128), 127);   // 255 + floor(-255 * 128 / 256) = 255 - 128
    EXPECT_EQ(LerpByte(10, 9, 1), 9);        // floor(-1/256) = -1
    EXPECT_EQ(LerpByte(200, 100, 255), 100); // 200 + floor(-99.6) = 100
    // Steps of 15, 17 and 5 all land exactly on 255, so both ends of every range are checked.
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
    // Receives the original byte, its channel, the layer byte in the same channel and the whole
    // layer pixel; the last is for operators that weight by one fixed layer channel.
    std::function<int(int value, int channel, int layerByte, const uint8_t* layerPixel)> expected;
};

TEST(TextureColourTest, PerPixelOperatorsMatchTheirFormulas) {
    // In "Modulate 200 brightens", 72 is 200 - 128 in the brightening branch.
    const PerByteCase cases[] = {
        {"Invert", [](TextureImage& s, const TextureImage&) { Invert(s); },
         [](int v, int, int, const uint8_t*) { return 255 - v; }},
        {"Contrast 128 keeps", [](TextureImage& s, const TextureImage&) { Contrast(s, 128); },
         [](int v, int, int, const uint8_t*) { return v; }},
        {"Contrast 255 doubles", [](TextureImage& s, const TextureImage&) { Contrast(s, 255); },
         [](int v, int, int, const uint8_t*) { return ReferenceContrast(v, 255); }},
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
         [](int v, int, int, const uint8_t* lp) { return ReferenceModulate(v, lp[2]); }},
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
             // Only channel 3 changes: its byte times 9 goes through the sine, is scaled by 255
             // and truncated, and std::abs turns negative results positive.
             return c == 3 ? std::abs(static_cast<int>(
                                 std::sin(static_cast<float>(v * 9) * 0.0123564815f) * 255.0f))
                           : v;
         }},
    };
    for (const PerByteCase& testCase : cases) {
        SCOPED_TRACE(testCase.name);
        // The inputs are rebuilt for each case, so one case's output never feeds the next.
        const TextureImage before = PatternImage(16);
        const TextureImage layer = PatternImage(16, 3);
        TextureImage image = before;
        // The expectation reads `before` and `layer`, never `image`, so the reference always sees
        // the unchanged input.
        testCase.run(image, layer);
        for (int y = 0; y < 16; ++y) {
            for (int x = 0; x < 16; ++x) {
                for (int c = 0; c < 4; ++c) {
                    const int expected =
                        testCase.expected(before.At(x, y)[c], c, layer.At(x, y)[c], layer.At(x, y));
                    // ASSERT stops the whole test at the first wrong byte, reporting its position
                    // and channel.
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
    // Channel 2 of each pixel is the weight for all four channels, alpha included, moving from
    // `from` toward `to`.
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
    // Channel 3 of the mask weights every channel of the mix.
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
    // Red has value 255 and saturation 1; at 120 degrees the hexcone gives 0, 255 and 0, and alpha
    // is cleared.
    EXPECT_EQ(image.Get(0, 0), (Pixel{0, 255, 0, 0}));
    // The gray has no saturation, so the shift has no effect; only alpha changes.
    EXPECT_EQ(image.Get(1, 0), (Pixel{100, 100, 100, 0}));
    // Value 200 and low 100 give saturation 0.5, so p and t are 100 and green takes the value.
    EXPECT_EQ(image.Get(0, 1), (Pixel{100, 200, 100, 0}));
    // Black has value 0, so saturation is 0 and every channel stays at 0.
    EXPECT_EQ(image.Get(1, 1), (Pixel{0, 0, 0, 0}));

    TextureImage faded(2);
    faded.Fill({200, 100, 100, 255});
    // Desaturation 255 leaves saturation 0: value on every channel.
    HueSaturation(faded, 0, 255);
    EXPECT_EQ(faded.Get(0, 0), (Pixel{200, 200, 200, 0}));
}

TEST(TextureColourTest, ContrastMatchesTheFormulaForEveryByteAndFactor) {
    const ExhaustivePairs pairs;
    for (int k = 0; k < 256; ++k) {
        SCOPED_TRACE(k);
        // The braced list copies the exhaustive values and two random images, of sides 3 and 64,
        // into an initializer_list.
        for (const TextureImage& in : {pairs.values, RandomImage(3, k), RandomImage(64, k)}) {
            ExpectEveryPixel(
                in, [&](TextureImage& s) { Contrast(s, k); },
                [&](size_t pixel) {
                    const uint8_t* v = in.Data() + pixel * 4;
                    Pixel expected;
                    for (int c = 0; c < 4; ++c) {
                        expected[c] = static_cast<uint8_t>(ReferenceContrast(v[c], k));
                    }
                    return expected;
                });
        }
    }
}

// The layer operators on every value and weight pair and on random images of odd sides.
TEST(TextureColourTest, LayerWeightedOperatorsMatchTheirFormulasInEveryChannel) {
    const ExhaustivePairs pairs;
    struct Inputs {
        TextureImage in, layer, weights;
    };
    // The first entry pairs the exhaustive values with the exhaustive weights and a random layer
    // of the same side; the rest use odd sides.
    std::vector<Inputs> inputs = {{pairs.values, RandomImage(128, 1), pairs.weights}};
    for (int side : kOddSides) {
        inputs.push_back({RandomImage(side, 2), RandomImage(side, 3), RandomImage(side, 4)});
    }
    for (int channel = 0; channel < 4; ++channel) {
        SCOPED_TRACE(channel);
        for (const Inputs& i : inputs) {
            auto expect = [&](size_t pixel, auto formula) {
                const size_t at = pixel * 4;
                // The weight comes from channel `channel` of the weights image and is applied to
                // all four channels of the pixel.
                const int weight = i.weights.Data()[at + channel];
                Pixel expected;
                for (int c = 0; c < 4; ++c) {
                    expected[c] = static_cast<uint8_t>(
                        formula(i.in.Data()[at + c], i.layer.Data()[at + c], weight));
                }
                return expected;
            };
            ExpectEveryPixel(
                i.in, [&](TextureImage& s) { ModulateByLayer(s, i.weights, channel); },
                [&](size_t pixel) {
                    return expect(pixel, [](int v, int, int k) { return ReferenceModulate(v, k); });
                });
            ExpectEveryPixel(
                i.in, [&](TextureImage& s) { MaskMixLayer(s, i.layer, i.weights, channel); },
                [&](size_t pixel) { return expect(pixel, ReferenceLerp); });
        }
    }
}

// Every shift, through the wrap past 360 degrees, with full, partial and no saturation left,
// on grays, primaries, near-360 hues, ties between channels and random colours, and on a
// lower half of random grays.
TEST(TextureColourTest, HueSaturationMatchesTheHexconeModelForEveryShift) {
    const TextureImage colours = [] {
        // Ten levels give 1000 combinations of red, green and blue in the first 1000 of the 4096
        // pixels, covering grays, primaries, ties and both extremes; alpha stays random.
        const std::array<uint8_t, 10> levels = {0, 1, 2, 17, 85, 127, 128, 200, 254, 255};
        TextureImage image = RandomImage(64, 5);
        for (size_t i = 0; i < levels.size() * levels.size() * levels.size(); ++i) {
            uint8_t* p = image.Data() + i * 4;
            p[0] = levels[i % levels.size()];
            p[1] = levels[i / levels.size() % levels.size()];
            p[2] = levels[i / levels.size() / levels.size()];
        }
        // This starts at byte 8192, which is pixel 2048, and copies red into green and blue for
        // each pixel from there on, so the combinations above are left untouched.
        for (size_t i = image.ByteCount() / 2; i < image.ByteCount(); i += 4) {
            image.Data()[i + 1] = image.Data()[i + 2] = image.Data()[i];
        }
        return image;
    }();
    const TextureImage odd = RandomImage(7, 6);
    // 0 keeps full saturation, 255 removes it, and the values between leave part of it.
    for (int desaturation : {0, 1, 100, 254, 255}) {
        for (int shift = 0; shift < 256; ++shift) {
            SCOPED_TRACE(testing::Message()
                         << "shift " << shift << " desaturation " << desaturation);
            for (const TextureImage* image : {&colours, &odd}) {
                ExpectEveryPixel(
                    *image, [&](TextureImage& s) { HueSaturation(s, shift, desaturation); },
                    [&](size_t pixel) {
                        return ReferenceHueSaturation(image->Data() + pixel * 4, shift,
                                                      desaturation);
                    });
            }
        }
    }
}

} // namespace
} // namespace lantern
