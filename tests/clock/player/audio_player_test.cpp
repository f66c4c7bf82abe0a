// The audio player over a device that the test pulls by hand: decoding of every format
// family, positions, pause and seek, handles, the spectrum, the mix and the volume.
#include "clock/platform/fakes/fake_platform.h"
#include "clock/player/audio_player.h"
#include "tests/clock/player/sound_fixtures.h"
#include "tests/clock/temp_folder.h"

#include <algorithm>
#include <cmath>
#include <gtest/gtest.h>
#include <sndfile.h>

namespace horavox {
namespace {

// Frames per second of the device, used as the time base for every frame count below.
constexpr int kRate = 44100;
// Frames rendered per Feed call in PlayFrames.
constexpr int kBlock = 1024;

int PeakBin(const float (&magnitudes)[Fft256::kBins]) {
    // The search starts at bin 1, so the DC bin never counts as the peak. The result is the index
    // from the start of the array.
    return static_cast<int>(std::max_element(magnitudes + 1, magnitudes + Fft256::kBins) -
                            magnitudes);
}

double Rms(const std::vector<float>& samples) {
    double sum = 0.0;
    for (const float s : samples) {
        sum += s * s;
    }
    // An empty buffer gives 0 rather than a division by zero.
    return samples.empty() ? 0.0 : std::sqrt(sum / samples.size());
}

class AudioPlayerTest : public testing::Test {
protected:
    // Every test starts with an initialised player.
    void SetUp() override { ASSERT_TRUE(m_player.Init()); }

    std::string Tone(const std::string& name, ToneSpec spec) {
        const std::string path = m_folder.File(name);
        EXPECT_TRUE(WriteTone(path, spec)) << name;
        return path;
    }
    std::string Wav(double seconds, int bin = 20, int rate = kRate, int channels = 2) {
        // The counter gives each call a new file name, so earlier files are never overwritten.
        return Tone("tone" + std::to_string(m_files++) + ".wav",
                    {SF_FORMAT_WAV | SF_FORMAT_PCM_16, rate, channels, seconds, BinFrequency(bin)});
    }

    // Plays `frames` device frames, feeding the streams as the feeding thread would.
    std::vector<float> PlayFrames(int frames) {
        std::vector<float> all;
        while (frames > 0) {
            const int block = std::min(frames, kBlock);
            // Each block is fed before it is rendered, so the streams have decoded data ready for
            // the frames that are pulled.
            m_player.Feed();
            const std::vector<float> rendered = m_output.Render(block);
            all.insert(all.end(), rendered.begin(), rendered.end());
            frames -= block;
        }
        return all;
    }

    TempFolder m_folder;
    int m_files = 0;
    FakeAudioOutput m_output;
    // Takes m_output, so it must be declared after m_output.
    AudioPlayer m_player{m_output};
};

struct FormatCase {
    const char* name;
    int format; // 0: written by sox
};

TEST_F(AudioPlayerTest, EverySampledFormatDecodesAtItsPitch) {
    const FormatCase cases[] = {
        {"tone.wav", SF_FORMAT_WAV | SF_FORMAT_PCM_16},
        {"tone.aif", SF_FORMAT_AIFF | SF_FORMAT_PCM_16},
        {"tone.ogg", SF_FORMAT_OGG | SF_FORMAT_VORBIS},
        {"tone.mp3", SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III},
        {"tone.mp2", 0},
    };
    // Each format is written at this bin, and the decoded spectrum must peak there again.
    constexpr int kBin = 24;
    for (const FormatCase& format : cases) {
        SCOPED_TRACE(format.name);
        const std::string path = m_folder.File(format.name);
        ASSERT_TRUE(format.format != 0
                        ? WriteTone(path, {format.format, kRate, 2, 1.0, BinFrequency(kBin)})
                        : WriteToneWithSox(path, 1.0, BinFrequency(kBin)));
        const StreamHandle handle = m_player.Load(path);
        ASSERT_NE(handle, 0u);
        // For one second, kRate * 4.0 = 176400, that is 44100 frames of 2 channels at 2 bytes
        // each. The length allows 10% either way.
        EXPECT_NEAR(static_cast<double>(m_player.GetLength(handle)), kRate * 4.0,
                    kRate * 4.0 * 0.1);
        m_player.Play(handle);
        const std::vector<float> played = PlayFrames(kRate / 4);
        // A sine of amplitude 0.5 has an RMS of about 0.354, so 0.2 shows that real signal came
        // through.
        EXPECT_GT(Rms(played), 0.2);
        float magnitudes[Fft256::kBins];
        ASSERT_TRUE(m_player.GetFft256(handle, magnitudes));
        EXPECT_EQ(PeakBin(magnitudes), kBin);
        m_player.FreeStream(handle);
    }
}

TEST_F(AudioPlayerTest, ModuleRendersAndKnowsItsLength) {
    const std::string path = m_folder.File("tiny.mod");
    WriteTinyModule(path);
    const StreamHandle handle = m_player.Load(path);
    ASSERT_NE(handle, 0u);
    // Eight rows at speed 6 and 125 BPM: 0.96 s of stereo.
    EXPECT_NEAR(static_cast<double>(m_player.GetLength(handle)), 0.96 * kRate * 4,
                kRate * 4 * 0.05);
    m_player.Play(handle);
    EXPECT_GT(Rms(PlayFrames(kRate / 4)), 0.01);
    // One more second of frames carries playback past the 0.96 s song, so the stream is no longer
    // active.
    PlayFrames(kRate);
    EXPECT_EQ(m_player.IsActive(handle), 0);
}

TEST_F(AudioPlayerTest, PositionsCountDecodedBytesAlsoForOtherRates) {
    struct Case {
        int rate, channels;
        int64_t lengthBytes, bytesAfterQuarterSecond;
    };
    // Device frames are 44.1 kHz; the position is in the file's own frames.
    const Case cases[] = {
        {44100, 2, 176400, 44100}, {22050, 1, 44100, 11024}, {48000, 2, 192000, 48000}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.rate);
        const StreamHandle handle = m_player.Load(Wav(1.0, 20, c.rate, c.channels));
        ASSERT_NE(handle, 0u);
        EXPECT_EQ(m_player.GetLength(handle), c.lengthBytes);
        EXPECT_EQ(m_player.GetPosition(handle), 0);
        m_player.Play(handle);
        PlayFrames(kRate / 4);
        EXPECT_NEAR(static_cast<double>(m_player.GetPosition(handle)), c.bytesAfterQuarterSecond,
                    4);
        float magnitudes[Fft256::kBins];
        ASSERT_TRUE(m_player.GetFft256(handle, magnitudes));
        // Bin 20 was written at 44.1 kHz, so the peak staying at bin 20 for the other rates shows
        // that the stream is resampled to the device rate.
        EXPECT_EQ(PeakBin(magnitudes), 20);
        m_player.FreeStream(handle);
    }
}

TEST_F(AudioPlayerTest, PauseHoldsThePositionAndRestartThenSeekResumesThere) {
    const StreamHandle handle = m_player.Load(Wav(2.0));
    m_player.Play(handle);
    // IsActive reports 1 while playing, 3 while paused and 0 once stopped or ended.
    EXPECT_EQ(m_player.IsActive(handle), 1);
    PlayFrames(kRate / 2);
    m_player.Pause(handle);
    EXPECT_EQ(m_player.IsActive(handle), 3);
    const int64_t paused = m_player.GetPosition(handle);
    // Half a second is 22050 frames * 4 bytes = 88200 = kRate * 2.
    EXPECT_EQ(paused, kRate * 2);
    // A paused stream renders exact silence and its position does not move.
    EXPECT_EQ(Rms(PlayFrames(kBlock)), 0.0);
    EXPECT_EQ(m_player.GetPosition(handle), paused);

    // The player resumes with restart and then sets the remembered position.
    m_player.Play(handle, true);
    m_player.SetPosition(handle, paused);
    EXPECT_EQ(m_player.GetPosition(handle), paused);
    PlayFrames(kRate / 4);
    // A quarter second adds 11025 frames * 4 bytes = 44100, which is kRate.
    EXPECT_EQ(m_player.GetPosition(handle), paused + kRate);

    // Without restart a paused stream goes on where it stood.
    m_player.Pause(handle);
    m_player.SetPosition(handle, 4000);
    m_player.Play(handle, false);
    PlayFrames(kBlock);
    // 4000 + 1024 frames * 4 bytes = 8096, so the position set while paused holds when play
    // resumes without restart.
    EXPECT_EQ(m_player.GetPosition(handle), 4000 + kBlock * 4);
}

TEST_F(AudioPlayerTest, PlaysOnceToItsEndUnlessLooping) {
    const std::string path = Wav(0.1);
    const StreamHandle once = m_player.Load(path);
    const StreamHandle looping = m_player.Load(path);
    m_player.SetLooping(looping, true);
    m_player.Play(once);
    m_player.Play(looping);
    PlayFrames(kRate / 2);
    EXPECT_EQ(m_player.IsActive(once), 0);
    // A stream that played to its end reports its full length as its position.
    EXPECT_EQ(m_player.GetPosition(once), m_player.GetLength(once));
    EXPECT_EQ(m_player.IsActive(looping), 1);
    EXPECT_GT(Rms(PlayFrames(kBlock)), 0.2);

    m_player.Stop(looping);
    EXPECT_EQ(m_player.IsActive(looping), 0);
    EXPECT_EQ(Rms(PlayFrames(kBlock)), 0.0);
}

TEST_F(AudioPlayerTest, CallsOnNoStreamAreHarmless) {
    const StreamHandle freed = m_player.Load(Wav(0.2));
    m_player.FreeStream(freed);
    const StreamHandle other = m_player.Load(Wav(0.2));
    EXPECT_NE(other, freed); // the slot is reused under a new handle
    // The handles tried are the null handle, a freed handle and one that was never given out.
    for (const StreamHandle handle : {StreamHandle{0}, freed, StreamHandle{0xFFFFFFFF}}) {
        SCOPED_TRACE(handle);
        m_player.Play(handle);
        m_player.Pause(handle);
        m_player.SetPosition(handle, 100);
        m_player.SetLooping(handle, true);
        m_player.Stop(handle);
        m_player.FreeStream(handle);
        EXPECT_EQ(m_player.GetPosition(handle), -1);
        EXPECT_EQ(m_player.GetLength(handle), -1);
        EXPECT_EQ(m_player.IsActive(handle), 0);
        float magnitudes[Fft256::kBins] = {};
        EXPECT_FALSE(m_player.GetFft256(handle, magnitudes));
    }
    // The calls left the live stream alone: 0.2 s is 8820 frames * 4 bytes = 35280 = kRate * 4 /
    // 5.
    EXPECT_EQ(m_player.GetLength(other), kRate * 4 / 5);
}

TEST_F(AudioPlayerTest, MissingFilesNeverReachTheDecoder) {
    int opened = 0;
    FakeAudioOutput output;
    // The opener passed in counts every path that reaches the decoder, then hands it to
    // OpenDecoder.
    AudioPlayer counting(output, [&opened](const std::string& path, int rate) {
        ++opened;
        return OpenDecoder(path, rate);
    });
    ASSERT_TRUE(counting.Init());
    EXPECT_EQ(counting.Load(""), 0u);
    EXPECT_EQ(counting.Load(m_folder.File("missing.mp3")), 0u);
    EXPECT_EQ(counting.Load(m_folder.Path()), 0u);
    // An empty path, a missing file and a folder are all turned away before the opener is called.
    EXPECT_EQ(opened, 0);

    const std::string text = m_folder.File("notes.mp3");
    WriteFileBytes(text, "not a sound file, just some words that no decoder takes\n");
    EXPECT_EQ(counting.Load(text), 0u);
    // An existing file does reach the opener once, and the decoder's refusal still gives handle 0.
    EXPECT_EQ(opened, 1);
}

TEST_F(AudioPlayerTest, WithoutADeviceNothingLoads) {
    const std::string path = Wav(0.2);
    FakeAudioOutput missing;
    missing.available = false;
    AudioPlayer player(missing);
    // Init fails when the output reports no device, and loads fail after that.
    EXPECT_FALSE(player.Init());
    EXPECT_EQ(player.Load(path), 0u);

    // After Free, the fixture's player that worked before also refuses to load.
    m_player.Free();
    EXPECT_EQ(m_player.Load(path), 0u);
}

TEST_F(AudioPlayerTest, StreamsMixAndTheVolumeScalesTheMix) {
    const StreamHandle low = m_player.Load(
        Tone("low.wav", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, kRate, 1, 1.0, BinFrequency(10), 0.25}));
    const StreamHandle high = m_player.Load(
        Tone("high.wav", {SF_FORMAT_WAV | SF_FORMAT_FLOAT, kRate, 1, 1.0, BinFrequency(40), 0.25}));
    m_player.Play(low);
    m_player.Play(high);
    const std::vector<float> mixed = PlayFrames(kBlock);
    float mono[Fft256::kSize];
    for (int i = 0; i < Fft256::kSize; ++i) {
        // The output is interleaved stereo, so the even indices hold the left channel of each
        // frame.
        mono[i] = mixed[static_cast<size_t>(2 * i)];
    }
    Fft256 fft;
    float magnitudes[Fft256::kBins];
    fft.Magnitudes(mono, magnitudes);
    // Each tone of amplitude 0.25 shows up at its own bin with a magnitude close to 0.25, so the
    // two streams are summed rather than one replacing the other.
    EXPECT_NEAR(magnitudes[10], 0.25, 0.02);
    EXPECT_NEAR(magnitudes[40], 0.25, 0.02);
    // Each stream's own spectrum holds only its own tone.
    ASSERT_TRUE(m_player.GetFft256(high, magnitudes));
    EXPECT_NEAR(magnitudes[40], 0.25, 0.02);
    EXPECT_LT(magnitudes[10], 0.01);

    const double fullRms = Rms(PlayFrames(kBlock));
    m_player.SetVolume(0.5f);
    m_player.SetVolume(1.5f); // out of range: ignored
    EXPECT_EQ(m_player.GetVolume(), 0.5f);
    // Half the volume halves the RMS of the mix, within 2%.
    EXPECT_NEAR(Rms(PlayFrames(kBlock)), fullRms / 2, fullRms * 0.02);
}

} // namespace
} // namespace horavox
