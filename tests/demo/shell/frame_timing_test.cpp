/*
 * Checks the shell's pure helpers: the 16:9 scissor band for a window size, the conversion of
 * music milliseconds and counter ticks to centiseconds, and the names given to OpenGL error codes.
 */
#include "demo/shell/frame_timing.h"
#include "demo/shell/gl_setup.h"

#include <gtest/gtest.h>
#include <string>

namespace lantern {
namespace {

TEST(FrameTimingTest, ScissorBandIsTheCentredSixteenByNineBand) {
    struct Case {
        int width, height;
        ScissorBox expected;
    };
    // The band is the full width at width × 9 / 16 tall, centred with a truncated offset: 400 ×
    // 300 gives 225 tall and (300 − 225) / 2 = 37.5, which becomes 37.
    const Case cases[] = {
        {640, 480, {0, 60, 640, 360}},
        {400, 300, {0, 37, 400, 225}},
        {1024, 768, {0, 96, 1024, 576}},
        {320, 240, {0, 30, 320, 180}},
    };
    for (const Case& c : cases) {
        const ScissorBox box = ScissorBand(c.width, c.height);
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y) << c.width;
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height) << c.width;
    }
}

TEST(FrameTimingTest, MusicMillisecondsTruncateToCentiseconds) {
    // Milliseconds divide by 10 and truncate, so 12345 gives 1234 and 9 gives 0.
    EXPECT_EQ(CentisecondsFromMusic(12345), 1234);
    EXPECT_EQ(CentisecondsFromMusic(0), 0);
    EXPECT_EQ(CentisecondsFromMusic(9), 0);
    EXPECT_EQ(CentisecondsFromMusic(465000), 46500);
}

TEST(FrameTimingTest, CounterTimeStartsAtZeroAndSurvivesTheCounterWrapping) {
    // Ticks are measured from the start value. 19 ticks make 1 centisecond. The unsigned
    // subtraction survives a wrap: 25 − 0xFFFFFFF0 is 41 modulo 2^32, which gives 4.
    EXPECT_EQ(CentisecondsFromTicks(5000, 5000), 0u);
    EXPECT_EQ(CentisecondsFromTicks(5019, 5000), 1u);
    EXPECT_EQ(CentisecondsFromTicks(25, 0xFFFFFFF0u), 4u);
}

TEST(GlErrorTextTest, OnlyFiveErrorsAreReported) {
    EXPECT_EQ(std::string(GlErrorText(0x0501)), "GL_INVALID_VALUE");
    EXPECT_EQ(std::string(GlErrorText(0x0502)), "GL_INVALID_OPERATION");
    EXPECT_EQ(std::string(GlErrorText(0x0503)), "GL_STACK_OVERFLOW");
    EXPECT_EQ(std::string(GlErrorText(0x0504)), "GL_STACK_UNDERFLOW");
    EXPECT_EQ(std::string(GlErrorText(0x0505)), "GL_OUT_OF_MEMORY");
    // Zero, 0x0500 and anything past 0x0505 have no text, so callers must handle nullptr.
    EXPECT_EQ(GlErrorText(0), nullptr);
    EXPECT_EQ(GlErrorText(0x0500), nullptr); // invalid enum
    EXPECT_EQ(GlErrorText(0x0506), nullptr);
}

} // namespace
} // namespace lantern
