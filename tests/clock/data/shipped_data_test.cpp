// The files generated into the program folder: present, and measured to be what they claim.
#include "tests/clock/temp_folder.h"

#include <QImage>

#include <gtest/gtest.h>

#include <cmath>
#include <cstdint>
#include <cstring>

namespace horavox {
namespace {

// The program folder path is fixed at build time by the macro.
const std::string kProgramDir = HORAVOX_PROGRAM_DIR;

// Samples are interleaved across channels, so the duration divides the count by both channels and
// rate. For example, 88200 samples in stereo at 44100 Hz last 1 second.
struct Pcm {
    int sampleRate = 0;
    int channels = 0;
    std::vector<int16_t> samples;
    double Seconds() const { return double(samples.size()) / channels / sampleRate; }
};

// The caller must ensure four bytes exist from at onward.
uint32_t Le32(const std::string& bytes, size_t at) {
    uint32_t value = 0;
    std::memcpy(&value, bytes.data() + at, 4);
    return value;
}

// A 16-bit PCM WAV file, read chunk by chunk.
std::optional<Pcm> ReadWav(const std::string& path) {
    // The file needs "RIFF" at offset 0 and "WAVE" at offset 8. Chunks follow from offset 12, each
    // a 4-byte id and a 4-byte size. A chunk running past the end rejects the whole file.
    const std::string bytes = ReadFileBytes(path);
    if (bytes.size() < 12 || bytes.compare(0, 4, "RIFF") != 0 || bytes.compare(8, 4, "WAVE") != 0) {
        return std::nullopt;
    }
    Pcm pcm;
    for (size_t at = 12; at + 8 <= bytes.size();) {
        const std::string id = bytes.substr(at, 4);
        const uint32_t size = Le32(bytes, at + 4);
        if (at + 8 + size > bytes.size()) {
            return std::nullopt;
        }
        if (id == "fmt ") {
            // In the fmt body, channels sit at offset 2 (only the low byte is read) and the rate
            // at offset 4.
            pcm.channels = static_cast<uint8_t>(bytes[at + 10]);
            pcm.sampleRate = static_cast<int>(Le32(bytes, at + 12));
        } else if (id == "data") {
            pcm.samples.resize(size / 2);
            // An odd trailing byte of the data chunk is dropped, since a sample takes two bytes.
            std::memcpy(pcm.samples.data(), bytes.data() + at + 8, size & ~1u);
        }
        // Chunk bodies are padded to an even length, so an odd size skips one extra byte.
        at += 8 + size + (size & 1);
    }
    // A file without a fmt chunk or with empty data is rejected.
    if (pcm.channels == 0 || pcm.sampleRate == 0 || pcm.samples.empty()) {
        return std::nullopt;
    }
    return pcm;
}

double Rms(const std::vector<int16_t>& samples) {
    double sum = 0;
    for (const int16_t sample : samples) {
        sum += double(sample) * sample;
    }
    // The result is normalised to full scale, so 1.0 means every sample is at the 16-bit limit.
    return std::sqrt(sum / samples.size()) / 32768.0;
}

// Share of 20 ms windows that carry sound (RMS above 2% of full scale).
double VoicedShare(const Pcm& pcm) {
    // sampleRate/50 frames make 20 ms, for example 882 samples in mono at 44100 Hz. A trailing
    // partial window is ignored.
    const size_t window = static_cast<size_t>(pcm.sampleRate / 50) * pcm.channels;
    size_t voiced = 0, windows = 0;
    for (size_t at = 0; at + window <= pcm.samples.size(); at += window, ++windows) {
        const std::vector<int16_t> part(pcm.samples.begin() + at, pcm.samples.begin() + at + window);
        voiced += Rms(part) > 0.02 ? 1 : 0;
    }
    return windows == 0 ? 0 : double(voiced) / windows;
}

// Each clip must be 44.1 kHz, last 0.15 to 1.2 s, have an overall RMS above 5% and sound in more
// than half of its windows.
TEST(ShippedDataTest, VoiceRecordingsAreShortSpeech) {
    for (const std::string name : {"0", "1", "2", "3", "4", "5", "6", "7", "8", "9", "10", "dian",
                                   "fen", "zheng"}) {
        const auto pcm = ReadWav(kProgramDir + "/voice/" + name + ".wav");
        ASSERT_TRUE(pcm) << name;
        EXPECT_EQ(pcm->sampleRate, 44100) << name;
        EXPECT_GE(pcm->Seconds(), 0.15) << name;
        EXPECT_LE(pcm->Seconds(), 1.2) << name;
        EXPECT_GT(Rms(pcm->samples), 0.05) << name;
        EXPECT_GT(VoicedShare(*pcm), 0.5) << name;
    }
}

TEST(ShippedDataTest, ExitSoundIsLongerSpeech) {
    const auto pcm = ReadWav(kProgramDir + "/voice/不要啊.wav");
    ASSERT_TRUE(pcm);
    EXPECT_GE(pcm->Seconds(), 0.8);
    EXPECT_LE(pcm->Seconds(), 4.0);
    EXPECT_GT(VoicedShare(*pcm), 0.5);
}

TEST(ShippedDataTest, RingToneIsAnMp3OfSomeSeconds) {
    const std::string bytes = ReadFileBytes(kProgramDir + "/voice/默认铃声.mp3");
    ASSERT_GT(bytes.size(), 4u);
    // An MPEG audio frame header (sync bits), possibly after an ID3 tag.
    size_t at = bytes.compare(0, 3, "ID3") == 0 ? 10 + ((bytes[6] & 0x7F) << 21 | (bytes[7] & 0x7F) << 14 |
                                                         (bytes[8] & 0x7F) << 7 | (bytes[9] & 0x7F))
                                                : 0;
    ASSERT_LT(at + 1, bytes.size());
    EXPECT_EQ(static_cast<uint8_t>(bytes[at]), 0xFF);
    // A frame starts with 0xFF followed by a byte whose top three bits are set.
    EXPECT_EQ(static_cast<uint8_t>(bytes[at + 1]) & 0xE0, 0xE0);
    // 128 kbit/s: 16 000 bytes a second; the melody lasts several seconds.
    EXPECT_GT(bytes.size(), 5 * 16000u);
    EXPECT_LT(bytes.size(), 30 * 16000u);
}

TEST(ShippedDataTest, SplashPictureHasWhiteToCutAway) {
    const QImage image(QString::fromStdString(kProgramDir + "/Lumen Vale.bmp"));
    ASSERT_FALSE(image.isNull());
    EXPECT_EQ(image.size(), QSize(437, 298));
    // Alpha is masked off. The corner must be pure white and the centre must not be.
    EXPECT_EQ(image.pixel(0, 0) & 0xFFFFFF, 0xFFFFFFu);
    EXPECT_NE(image.pixel(218, 149) & 0xFFFFFF, 0xFFFFFFu);
}

TEST(ShippedDataTest, ReadmeIsThere) {
    // The readme must name the program and mention Alt+D.
    const std::string readme = ReadFileBytes(kProgramDir + "/读我.txt");
    EXPECT_NE(readme.find("钟点鹊"), std::string::npos);
    EXPECT_NE(readme.find("Alt+D"), std::string::npos);
}

} // namespace
} // namespace horavox
