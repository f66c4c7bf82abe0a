/*
 * Tests AudioOutput against an AudioRing whose play cursor moves only when the test calls Play and
 * an AudioTiming whose millisecond counter the test sets. Apart from StartAudio, the writer is
 * stepped by hand through RunOnePass, so free space, rendered frames and the audio clock can be
 * checked at exact cursor positions. The atomic fields let the thread started by StartAudio read
 * and write the fakes while the test thread moves the cursor.
 */
#include "demo/authoring/test_songs.h"
#include "demo/synth/audio_output.h"
#include "demo/synth/pcm_output.h"
#include "tests/demo/synth/render_helpers.h"

#include <atomic>
#include <chrono>
#include <gtest/gtest.h>
#include <thread>

namespace lantern::synth {
namespace {

// Holds kFrames interleaved stereo frames. The cursor and the write position are both counted in
// frames and wrap at kFrames.
class FakeRing : public AudioRing {
public:
    bool Open() override {
        opened = openResult;
        return openResult;
    }
    bool StartLooping() override { return loopResult; }
    void StopLooping() override { stoppedLooping = true; }
    uint32_t PlayCursorBytes() const override { return cursorFrame.load() * kBytesPerFrame; }
    void Write(uint32_t frame, const int16_t* samples, uint32_t frames) override {
        for (uint32_t i = 0; i < 2 * frames; ++i) {
            // Sample indices wrap modulo the ring size: a 2-frame write at frame kFrames − 1 puts
            // its second frame at samples 0 and 1.
            ring[(2 * frame + i) % (2 * kFrames)] = samples[i];
        }
        framesWritten += frames;
    }
    void Close() override { closed = true; }

    // Plays `frames` more frames.
    void Play(uint32_t frames) { cursorFrame = (cursorFrame + frames) % kFrames; }

    bool openResult = true;
    bool loopResult = true;
    bool opened = false;
    bool closed = false;
    std::atomic<bool> stoppedLooping{false};
    std::atomic<uint32_t> cursorFrame{0};
    std::atomic<uint64_t> framesWritten{0};
    std::vector<int16_t> ring = std::vector<int16_t>(2 * kFrames, 0);
};

class FakeTiming : public AudioTiming {
public:
    uint64_t PerformanceCounter() override { return nowMs; }
    // A frequency of 1000 makes the counter read directly in milliseconds.
    uint64_t PerformanceFrequency() override { return 1000; }
    void SleepMs(uint32_t milliseconds) override {
        // The sleep is real so that the audio thread started by StartAudio does not spin between
        // passes.
        std::this_thread::sleep_for(std::chrono::milliseconds(milliseconds));
    }
    void RaiseThreadToTimeCritical() override { raised = true; }

    uint64_t nowMs = 0;
    std::atomic<bool> raised{false};
};

// One square PolySynth note 0x41 starts on row 0 and is sent at full amount to the master, with
// master volume 143 from row 0. A sustain of 250 keeps the tone going for the length of every test
// here.
std::vector<uint8_t> ToneSong() {
    authoring::Song song(126, 4);
    test_support::AddSquarePoly(song, 1, 250, 0).Note(0, 0, 0x41);
    song.AddSend(1, authoring::Song::kMaster, 255);
    song.SetMasterRow(0, 143, authoring::kKeep, authoring::kKeep);
    return song.Write();
}

class AudioOutputTest : public ::testing::Test {
protected:
    void SetUp() override {
        std::string error;
        ASSERT_TRUE(m_output.OpenAudio(ToneSong(), error)) << error;
    }
    // The listener hears `frames` more frames; the writer catches up in passes.
    void PlayAndWrite(uint32_t frames) {
        while (frames > 0) {
            // Playback advances at most 1000 frames per step, followed by two writer passes. A
            // pass can stop at a row boundary (the first only starts row 0), so one pass alone may
            // leave played frames unwritten.
            const uint32_t step = std::min(frames, 1000u);
            m_ring.Play(step);
            m_output.RunOnePass();
            m_output.RunOnePass();
            frames -= step;
        }
    }

    FakeRing m_ring;
    FakeTiming m_timing;
    // This member is declared after the ring and timing so that both exist before the output that
    // uses them is constructed.
    AudioOutput m_output{m_ring, m_timing};
};

TEST(PcmTest, ConversionScalesByMasterVolumeAndClamps) {
    struct Case {
        float x;
        int volume;
        int16_t expected;
    };
    // The sample is x × volume × 127, truncated toward zero and clamped. For example, 1.0 at 143
    // gives 18161, 0.5 at 254 gives 16129, 0.0001 at 143 gives 1.8161, which becomes 1, and ±3.0
    // saturate at 32767 and −32768.
    const Case cases[] = {
        {1.0f, 255, 32385}, {-1.0f, 255, -32385}, {1.0f, 143, 18161}, {0.5f, 254, 16129},
        {3.0f, 255, 32767}, {-3.0f, 255, -32768}, {0.0001f, 143, 1},  {-0.0001f, 143, -1},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(ToPcm16(c.x, c.volume), c.expected) << c.x << " at " << c.volume;
    }
}

// Free space is the distance the cursor has moved ahead of the write position. 44100 frames (half
// of an 88200-frame ring) is still reported, but at 44101 the writer treats the cursor as behind
// it and reports 0.
TEST_F(AudioOutputTest, FreeSpaceIsWhatThePlayCursorPassedUpToHalfARing) {
    EXPECT_EQ(m_output.FreeSpace(), 0u);
    m_ring.Play(1000);
    EXPECT_EQ(m_output.FreeSpace(), 1000u);
    m_ring.Play(43100);
    EXPECT_EQ(m_output.FreeSpace(), 44100u);
    // More than half a ring behind: wait for the cursor to come around.
    m_ring.Play(1);
    EXPECT_EQ(m_output.FreeSpace(), 0u);
}

TEST_F(AudioOutputTest, WriterFillsWhatWasPlayedInRowBoundedBlocks) {
    // The first pass only starts row 0.
    m_output.RunOnePass();
    EXPECT_EQ(m_output.Synth()->RowsStarted(), 1);
    // Rendered frames start at minus one ring (−88200), so the zeroed ring that plays first counts
    // before the music.
    EXPECT_EQ(m_output.RenderedFrames(), -88200);
    m_ring.Play(6000);
    m_output.RunOnePass(); // the rest of row 0
    // A row lasts 44100 × 60 / (126 × 4) = 5250 frames, so this pass stops at the end of row 0
    // even though 6000 frames were played, and row 1 starts. The next pass writes the other 750
    // frames.
    EXPECT_EQ(m_output.RenderedFrames(), -88200 + 5250);
    EXPECT_EQ(m_output.Synth()->RowsStarted(), 2);
    m_output.RunOnePass();
    EXPECT_EQ(m_output.WritePosition(), 6000u);
    EXPECT_EQ(m_ring.framesWritten, 6000u);
    // Row 0's square at master volume 143: 0.25 * 254/255 * 143 * 127.
    EXPECT_EQ(m_ring.ring[0], static_cast<int16_t>(0.25f * 254 / 255 * 143 * 127));
}

// Twenty steps of 4410 frames make the 88200 zeroed frames, so the clock stays at 0. Another 44100
// frames of music make 1000 ms. Between audio updates, the reading then follows the counter: 250
// ms more on the counter gives 1250.
TEST_F(AudioOutputTest, ClockIsZeroWhileTheZeroedRingPlaysThenFollowsTheCounter) {
    m_output.StartClock();
    for (int ms = 0; ms < 2000; ms += 100) {
        m_timing.nowMs = ms;
        PlayAndWrite(4410);
        EXPECT_EQ(m_output.AudioClockMs(), 0) << ms;
    }
    m_timing.nowMs = 3000;
    PlayAndWrite(44100);
    EXPECT_EQ(m_output.AudioClockMs(), 1000);
    m_timing.nowMs = 3250;
    EXPECT_EQ(m_output.AudioClockMs(), 1250); // smooth on the counter between audio updates
}

// 30 × 4410 = 132300 frames, of which 88200 are zeroed ring, leaving 1000 ms of music with the
// counter still at 0.
TEST_F(AudioOutputTest, ClockIsPulledBackWhenItDriftsOverHalfASecond) {
    m_output.StartClock();
    for (int i = 0; i < 30; ++i) {
        PlayAndWrite(4410); // 3 s of audio: 1 s of music after the zeroed ring
    }
    // The counter runs 400 ms ahead of the audio: within the limit, nothing changes.
    m_timing.nowMs = 3400;
    EXPECT_EQ(m_output.AudioClockMs(), 1400);
    EXPECT_EQ(m_output.AudioClockMs(), 1400);
    // 600 ms ahead: this reading still stands, the next one is corrected.
    m_timing.nowMs = 3600;
    EXPECT_EQ(m_output.AudioClockMs(), 1600);
    // The counter is 600 ms ahead, which is over the 500 ms limit: the earlier reading is returned
    // once, then the clock resets to the audio position of 1000 and follows the counter from
    // there, so 100 ms later it reads 1100.
    EXPECT_EQ(m_output.AudioClockMs(), 1000);
    m_timing.nowMs = 3700;
    EXPECT_EQ(m_output.AudioClockMs(), 1100);
}

TEST_F(AudioOutputTest, StopAudioReturnsAfterTheThreadStoppedTheRing) {
    m_output.StartAudio();
    // The cursor keeps advancing until the thread has written at least 10000 frames, with a cap of
    // 200 rounds of 2 ms.
    for (int i = 0; i < 200 && m_ring.framesWritten < 10000; ++i) {
        m_ring.Play(1000);
        std::this_thread::sleep_for(std::chrono::milliseconds(2));
    }
    m_output.StopAudio();
    // StopAudio has returned only after the thread stopped looping, and the thread raised its own
    // priority on the way in.
    EXPECT_TRUE(m_ring.stoppedLooping);
    EXPECT_TRUE(m_timing.raised);
    EXPECT_GE(m_ring.framesWritten, 10000u);
    m_output.CloseAudio();
    EXPECT_TRUE(m_ring.closed);
    // CloseAudio closes the ring and releases the synthesizer.
    EXPECT_EQ(m_output.Synth(), nullptr);
}

TEST(AudioOutputFailureTest, PlaybackThatCannotStartStillLetsStopAudioReturn) {
    FakeRing ring;
    // StartLooping fails, so the thread writes nothing and the clock stays at 0, yet StopAudio
    // must not wait forever.
    ring.loopResult = false;
    FakeTiming timing;
    AudioOutput output(ring, timing);
    std::string error;
    ASSERT_TRUE(output.OpenAudio(ToneSong(), error));
    output.StartAudio();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
    output.StopAudio();
    EXPECT_EQ(output.AudioClockMs(), 0);
    EXPECT_EQ(ring.framesWritten, 0u);
}

TEST(AudioOutputFailureTest, OpenFailsWithoutADeviceOrWithABadSong) {
    FakeRing noDevice;
    noDevice.openResult = false;
    FakeTiming timing;
    std::string error;
    // The device fails to open, so the load is refused before the song is read.
    EXPECT_FALSE(AudioOutput(noDevice, timing).OpenAudio(ToneSong(), error));

    FakeRing ring;
    AudioOutput output(ring, timing);
    const std::vector<uint8_t> truncated(10, 0);
    // Ten zero bytes cannot be a song: the error names a bad song and the ring that was opened is
    // closed again.
    EXPECT_FALSE(output.OpenAudio(truncated, error));
    EXPECT_NE(error.find("bad song"), std::string::npos);
    EXPECT_TRUE(ring.closed);
}

} // namespace
} // namespace lantern::synth
