// The audio player on a real SDL device (the dummy driver the tests run with): every format
// family plays, and no driver means no streams.
#include "clock/platform/sdl_audio_output.h"
#include "clock/player/audio_player.h"
#include "tests/clock/player/sound_fixtures.h"
#include "tests/clock/temp_folder.h"

#include <chrono>
#include <cstdlib>
#include <gtest/gtest.h>
#include <sndfile.h>
#include <thread>

namespace horavox {
namespace {

// Waits up to two seconds for `done`; the device plays in real time.
template <typename Condition> bool WaitFor(Condition done) {
    // The deadline is fixed before the first check, so the whole wait lasts at most about two
    // seconds.
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(2);
    while (!done()) {
        if (std::chrono::steady_clock::now() > deadline) {
            return false;
        }
        // Polls every 5 ms and does not block on the device.
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return true;
}

class SdlPlaybackTest : public testing::Test {
protected:
    void SetUp() override {
        const char* driver = std::getenv("SDL_AUDIODRIVER");
        // The tests run only on the dummy driver, so they do not depend on sound hardware.
        if (driver == nullptr || std::string(driver) != "dummy") {
            GTEST_SKIP() << "needs SDL_AUDIODRIVER=dummy";
        }
    }

    TempFolder m_folder;
    SdlAudioOutput m_output;
    AudioPlayer m_player{m_output};
};

TEST_F(SdlPlaybackTest, EveryFormatFamilyPlaysOnTheDevice) {
    ASSERT_TRUE(m_player.Init());
    const std::string wav = m_folder.File("a.wav");
    const std::string ogg = m_folder.File("a.ogg");
    const std::string mp3 = m_folder.File("a.mp3");
    const std::string mod = m_folder.File("a.mod");
    // All other fields come from the ToneSpec defaults: 44100 Hz stereo, 0.5 s, 440 Hz and
    // amplitude 0.5.
    ASSERT_TRUE(WriteTone(wav, {SF_FORMAT_WAV | SF_FORMAT_PCM_16}));
    ASSERT_TRUE(WriteTone(ogg, {SF_FORMAT_OGG | SF_FORMAT_VORBIS}));
    ASSERT_TRUE(WriteTone(mp3, {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III}));
    WriteTinyModule(mod);
    std::vector<StreamHandle> handles;
    for (const std::string& path : {wav, ogg, mp3, mod}) {
        handles.push_back(m_player.Load(path));
        ASSERT_NE(handles.back(), 0u) << path;
        m_player.Play(handles.back());
    }
    // All four play at once through the one device.
    for (const StreamHandle handle : handles) {
        // 8192 bytes is 2048 frames at 4 bytes per frame, enough to show that each stream is
        // moving on the real device.
        EXPECT_TRUE(WaitFor([&] { return m_player.GetPosition(handle) > 8192; }));
        EXPECT_EQ(m_player.IsActive(handle), 1);
    }
    // The 0.5 s wav ends well inside the two-second wait.
    EXPECT_TRUE(WaitFor([&] { return m_player.IsActive(handles[0]) == 0; }));
    EXPECT_EQ(m_player.GetPosition(handles[0]), m_player.GetLength(handles[0]));

    m_player.Free();
    // After Free, the handles given out earlier no longer refer to any stream.
    EXPECT_EQ(m_player.IsActive(handles[3]), 0);
    EXPECT_EQ(m_player.Load(wav), 0u);
}

TEST_F(SdlPlaybackTest, AnUnknownDriverMeansNoDeviceAndNoStreams) {
    const std::string wav = m_folder.File("a.wav");
    ASSERT_TRUE(WriteTone(wav, {SF_FORMAT_WAV | SF_FORMAT_PCM_16}));
    setenv("SDL_AUDIODRIVER", "no-such-driver", 1);
    const bool opened = m_player.Init();
    // The driver is set back before the check, so the retry below and any later tests see the
    // dummy driver even if the check fails.
    setenv("SDL_AUDIODRIVER", "dummy", 1);
    EXPECT_FALSE(opened);
    EXPECT_EQ(m_player.Load(wav), 0u);
    // Init can be called again after a failed one, and loading works after that.
    EXPECT_TRUE(m_player.Init());
    EXPECT_NE(m_player.Load(wav), 0u);
}

} // namespace
} // namespace horavox
