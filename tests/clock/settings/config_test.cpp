/*
 * Tests two config parsing helpers. TextToNumber reads a leading decimal number, skipping leading
 * spaces and allowing a sign, and gives 0 for no number, hex or "inf"; ParseColour accepts exactly
 * three dot-separated parts.
 */
#include "clock/settings/config.h"

#include <gtest/gtest.h>

namespace horavox {
namespace {

TEST(ConfigTest, TextToNumberTakesTheLeadingNumber) {
    const struct {
        const char* text;
        double number;
    } cases[] = {
        {"1", 1}, {"0", 0}, {"", 0}, {"abc", 0}, {"12.5abc", 12.5}, {" 7", 7},
        {"-150", -150}, {"-0", 0}, {"0x10", 0}, {"inf", 0}, {"200", 200}, {".5", 0.5}, {"-", 0},
    };
    for (const auto& c : cases) {
        EXPECT_DOUBLE_EQ(TextToNumber(c.text), c.number) << c.text;
    }
}

TEST(ConfigTest, ColoursNeedExactlyThreeParts) {
    // The first part goes to the lowest byte: "255.128.0" packs as 0x0080FF.
    EXPECT_EQ(ParseColour("255.128.0"), 0x0080FFu);
    EXPECT_EQ(ParseColour("0.0.255"), 0xFF0000u);
    EXPECT_EQ(ParseColour("255.0"), std::nullopt);
    EXPECT_EQ(ParseColour("1.2.3.4"), std::nullopt);
    EXPECT_EQ(ParseColour(""), std::nullopt);
}

} // namespace
} // namespace horavox
