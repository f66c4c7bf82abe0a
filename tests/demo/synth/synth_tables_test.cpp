#include "demo/synth/denormals.h"
#include "demo/synth/state_variable_filter.h"
#include "demo/synth/synth_tables.h"

#include <cmath>
#include <gtest/gtest.h>

namespace lantern::synth {
namespace {

class SynthTablesTest : public ::testing::Test {
protected:
    static void SetUpTestSuite() { s_tables = BuildSynthTables().release(); }
    static void TearDownTestSuite() { delete s_tables; }
    static SynthTables* s_tables;
};
SynthTables* SynthTablesTest::s_tables = nullptr;

TEST_F(SynthTablesTest, NoteBytesHoldOctaveAndSemitone) {
    EXPECT_NEAR(s_tables->noteTable[0x41], 261.6, 0.05);     // C4
    EXPECT_NEAR(s_tables->noteTable[0x4A], 440.0, 0.1);      // A4
    EXPECT_NEAR(s_tables->noteTable[0x51], 2 * 261.63, 0.1); // one octave up
    EXPECT_NEAR(s_tables->noteTable[0x01], 16.3516, 1e-3);   // C0
}

TEST_F(SynthTablesTest, DecayCurveBlendsSlowAndFastShapes) {
    struct Case {
        float x;
        uint32_t shape;
        float expected;
    };
    // Integer scaling keeps x = 0 a hair under 1 (65534 / 65535).
    const Case cases[] = {
        {0.0f, 0, 1.0f},
        {0.0f, 65535, 1.0f},
        {0.5f, 0, 0.875f},                           // 1 - x^3
        {0.5f, 65535, 1.0f - std::pow(0.5f, 0.25f)}, // 1 - x^(1/4)
        {0.5f, 32768, 0.5f * (0.875f + 1.0f - std::pow(0.5f, 0.25f))},
        {1.0f, 0, 0.0f},
        {7.0f, 65535, 0.0f},
        {INFINITY, 0, 0.0f},
    };
    for (const Case& c : cases) {
        EXPECT_NEAR(DecayCurve(*s_tables, c.x, c.shape), c.expected, 1e-4)
            << "x " << c.x << " shape " << c.shape;
    }
}

TEST_F(SynthTablesTest, WaveLookupInterpolatesAndWraps) {
    const auto& saw = s_tables->wavetables[kSaw];
    // Half-way between entries 100 and 101 of the saw (j / 2048 - 0.5).
    EXPECT_NEAR(WaveLookup(100.5 / 2048, saw), (100.5 / 2048) - 0.5, 1e-6);
    // Phases are not wrapped by the units: 3.25 reads like 0.25.
    EXPECT_NEAR(WaveLookup(3.25, saw), WaveLookup(0.25, saw), 1e-6);
    // Between the last entry and the first, interpolation runs across the wrap.
    const float last = saw[2047];
    const float first = saw[0];
    EXPECT_NEAR(WaveLookup(2047.5 / 2048, saw), last + (first - last) * 0.5f, 1e-6);
    // 6.28 rather than 2 pi: the sine does not quite return to 0 at the end of the table.
    const auto& sine = s_tables->wavetables[kSine];
    EXPECT_NEAR(sine[512], std::sin(0.25 * 6.28), 1e-6);
    EXPECT_NEAR(s_tables->wavetables[kTriangle][1024], 0.5f, 1e-6);
    EXPECT_EQ(s_tables->wavetables[kSquare][1023], 1.0f);
    EXPECT_EQ(s_tables->wavetables[kSquare][1024], -1.0f);
}

TEST_F(SynthTablesTest, NoiseTableFollowsTheSequenceSeededWithZero) {
    // The classic generator seeded with 0 starts 38, 7719, 21238; reading starts at entry 1.
    SynthTables copy = *s_tables;
    EXPECT_FLOAT_EQ(copy.noiseTable[0], 38 * 3.0518509447574615e-05f);
    EXPECT_FLOAT_EQ(copy.NextNoise(), 7719 * 3.0518509447574615e-05f);
    EXPECT_FLOAT_EQ(copy.NextNoise(), 21238 * 3.0518509447574615e-05f);
    copy.noiseIndex = kNoiseSize - 1;
    EXPECT_FLOAT_EQ(copy.NextNoise(), copy.noiseTable[0]);
}

TEST(StateVariableFilterTest, ModesSplitTheSignal) {
    StateVariableFilter filter;
    filter.SetCoefficients(1000.0f, 0.5f);
    EXPECT_NEAR(filter.f, std::sin(3.561896664905362e-05f * 1000.0f), 1e-7);
    EXPECT_NEAR(filter.q, 0.5f, 1e-7);
    // Mode 0 passes the sample and leaves the states alone.
    EXPECT_EQ(filter.Process(0.7f, kFilterOff), 0.7f);
    EXPECT_EQ(filter.low, 0.0f);
    // A constant input settles in the low-pass and leaves the high-pass.
    float low = 0, high = 0;
    for (int i = 0; i < 20000; ++i) {
        StateVariableFilter copy = filter;
        low = filter.Process(1.0f, kLowPass);
        high = copy.Process(1.0f, kHighPass);
    }
    // The input is scaled by q on its way in, so the low-pass settles at q.
    EXPECT_NEAR(low, filter.q, 1e-3);
    EXPECT_NEAR(high, 0.0f, 1e-3);
}

TEST(DenormalsTest, RenderingFlushesDenormalsToZero) {
    volatile float tiny = 1e-30f;
    volatile float scale = 1e-10f;
    {
        const ScopedFlushDenormals flush;
        EXPECT_EQ(tiny * scale, 0.0f);
    }
    EXPECT_NE(tiny * scale, 0.0f); // restored afterwards
}

} // namespace
} // namespace lantern::synth
