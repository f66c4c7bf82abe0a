#include "clock/platform/gbk_text.h"

#include <gtest/gtest.h>

namespace horavox {
namespace {

// "表" is B1 ED and "\" is 5C; "稀" is CF A1; "乗" (GBK 81 5C) ends in the byte of "\".
const std::string kBiao = "\xB1\xED";
const std::string kSecondByteBackslash = "\x81\x5C";

TEST(GbkTextTest, ConvertsBothWays) {
    const std::string utf8 = "钟点鹊 V3.1【Lumen Vale】";
    const std::string gbk = Utf8ToGbk(utf8);
    EXPECT_NE(gbk, utf8);
    EXPECT_EQ(Utf8ToGbk("表"), kBiao);
    EXPECT_EQ(GbkToUtf8(gbk), utf8);
    // Bytes that are not GBK do not stop the conversion.
    EXPECT_EQ(GbkToUtf8("a\xFF" "b"), "a\xEF\xBF\xBD" "b");
    // A character GBK cannot hold.
    EXPECT_EQ(Utf8ToGbk("a😀b"), "a?b");
}

TEST(GbkTextTest, BytesToTextStopsAtZero) {
    EXPECT_EQ(BytesToText(std::string("ab\0cd", 5)), "ab");
    EXPECT_EQ(BytesToText("abc"), "abc");
}

TEST(GbkTextTest, Split) {
    struct Case {
        std::string text, separator;
        std::vector<std::string> pieces;
    };
    const Case cases[] = {
        {"0.512", ".", {"0", "512"}},
        {"-150.300", ".", {"-150", "300"}},
        {"a..b", ".", {"a", "", "b"}},
        {".a", ".", {"", "a"}},
        {"a.", ".", {"a"}},
        {"a.b.", ".", {"a", "b"}},
        {"", ".", {}},
        {"abc", ".", {"abc"}},
        {"x--y--", "--", {"x", "y"}},
        // The separator's byte as the second byte of a double-byte character is not a match.
        {"a" + kSecondByteBackslash + "b\\c", "\\", {"a" + kSecondByteBackslash + "b", "c"}},
        {kSecondByteBackslash + "\\", "\\", {kSecondByteBackslash}},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkSplit(c.text, c.separator), c.pieces) << c.text;
    }
}

TEST(GbkTextTest, Find) {
    struct Case {
        std::string text, search;
        int position;
    };
    const Case cases[] = {
        {"[abc]def", "]", 5},
        {"abc", "]", -1},
        {"abc", "", -1},
        {"aBc", "b", -1},
        {kBiao + "]", "]", 3},
        {kSecondByteBackslash + "\\", "\\", 3},
        {kSecondByteBackslash, "\\", -1},
        {"10;x;", ";", 3},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(GbkFind(c.text, c.search), c.position) << c.text;
    }
}

TEST(GbkTextTest, MiddleAndLeft) {
    EXPECT_EQ(GbkMiddle("[2013-05-12]", 2, 10), "2013-05-12");
    EXPECT_EQ(GbkMiddle("[ab", 2, 10), "ab");
    EXPECT_EQ(GbkMiddle("abc", 4, 1), "");
    EXPECT_EQ(GbkMiddle("abc", 0, 1), "");
    EXPECT_EQ(GbkMiddle("abc", 2, 0), "");
    EXPECT_EQ(GbkMiddle("abc", 2, -1), "");
    // Middle counts bytes: it may cut a double-byte character in two.
    EXPECT_EQ(GbkMiddle(kBiao + "x", 2, 2), "\xED" "x");
    EXPECT_EQ(GbkLeft("2013;", 4), "2013");
    EXPECT_EQ(GbkLeft("ab", 5), "ab");
    EXPECT_EQ(GbkLeft("ab", 0), "");
    EXPECT_EQ(GbkLeft("ab", -2), "");
}

} // namespace
} // namespace horavox
