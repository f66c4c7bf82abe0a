// The voice channel: one sound at a time, looping on request, stopped on request.
#include "clock/platform/fakes/fake_platform.h"
#include "clock/player/engine_sound_player.h"
#include "tests/clock/player/sound_fixtures.h"
#include "tests/clock/temp_folder.h"

#include <gtest/gtest.h>
#include <sndfile.h>

namespace horavox {
namespace {

class EngineSoundPlayerTest : public testing::Test {
protected:
    void SetUp() override {
        // Each test gets a ready player and two 0.1 s mono tones, at bin 10 and bin 40.
        ASSERT_TRUE(m_player.Init());
        ASSERT_TRUE(
            WriteTone(m_low, {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, 0.1, BinFrequency(10)}));
        ASSERT_TRUE(
            WriteTone(m_high, {SF_FORMAT_WAV | SF_FORMAT_FLOAT, 44100, 1, 0.1, BinFrequency(40)}));
    }

    // Magnitudes of bins 10 and 40 in the next 256 frames played.
    std::pair<float, float> Listen() {
        m_player.Feed();
        // Renders exactly one FFT window of frames after a single Feed.
        const std::vector<float> stereo = m_output.Render(Fft256::kSize);
        float mono[Fft256::kSize];
        for (int i = 0; i < Fft256::kSize; ++i) {
            // Only the left channel of the interleaved stereo frames goes into the spectrum.
            mono[i] = stereo[static_cast<size_t>(2 * i)];
        }
        float magnitudes[Fft256::kBins];
        m_fft.Magnitudes(mono, magnitudes);
        return {magnitudes[10], magnitudes[40]};
    }

    TempFolder m_folder;
    std::string m_low = m_folder.File("low.wav");
    std::string m_high = m_folder.File("high.wav");
    FakeAudioOutput m_output;
    AudioPlayer m_player{m_output};
    // Plays through m_player, so it must be declared after m_player.
    EngineSoundPlayer m_voice{m_player};
    Fft256 m_fft;
};

TEST_F(EngineSoundPlayerTest, ANewSoundEndsThePreviousOne) {
    m_voice.Play(m_low, false);
    // The tone was written with the default amplitude of 0.5, so a magnitude above 0.3 means it is
    // sounding.
    EXPECT_GT(Listen().first, 0.3f);
    m_voice.Play(m_high, false);
    const auto [low, high] = Listen();
    // The first sound is gone in the very next window, not faded out.
    EXPECT_LT(low, 0.01f);
    EXPECT_GT(high, 0.3f);
}

TEST_F(EngineSoundPlayerTest, ALoopingSoundPlaysUntilStopped) {
    m_voice.Play(m_low, true);
    for (int i = 0; i < 40; ++i) { // 10240 frames, more than twice the 0.1 s sound
        Listen();
    }
    EXPECT_GT(Listen().first, 0.3f);
    m_voice.Stop();
    EXPECT_LT(Listen().first, 0.01f);
}

TEST_F(EngineSoundPlayerTest, AMissingFileSilencesTheChannel) {
    m_voice.Play(m_low, true);
    m_voice.Play(m_folder.File("missing.wav"), false);
    // The looping sound stops even though the new file cannot be played.
    EXPECT_LT(Listen().first, 0.01f);
}

} // namespace
} // namespace horavox
