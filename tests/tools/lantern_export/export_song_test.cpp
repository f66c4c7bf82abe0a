// Runs lantern-export song on songs written here and measures the files it writes.
#include "demo/authoring/song_writer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <gtest/gtest.h>
#include <iterator>
#include <string>
#include <sys/wait.h>
#include <vector>

namespace lantern {
namespace {

namespace fs = std::filesystem;
using authoring::Song;
using authoring::Unit;

// Holds what the test needs from one run of the tool: its exit code and everything it wrote to
// standard error.
struct CommandResult {
    int exitCode;
    std::string stderrText;
};

// Redirects standard error to a file named by process id, reads it back, and deletes it before
// returning.
CommandResult Export(const std::string& arguments) {
    const fs::path errors =
        fs::temp_directory_path() / ("lantern_export_err_" + std::to_string(::getpid()) + ".txt");
    const std::string command =
        std::string(LANTERN_EXPORT_PATH) + " " + arguments + " 2>" + errors.string();
    const int status = std::system(command.c_str());
    std::ifstream in(errors);
    // The extra parentheses around the first iterator stop this line from being parsed as a
    // function declaration.
    std::string text((std::istreambuf_iterator<char>(in)), std::istreambuf_iterator<char>());
    fs::remove(errors);
    return {WIFEXITED(status) ? WEXITSTATUS(status) : -1, text};
}

// A missing file gives an empty vector, so a later size or equality check fails instead of
// throwing.
std::vector<uint8_t> ReadFile(const fs::path& path) {
    std::ifstream in(path, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

void WriteFile(const fs::path& path, const std::vector<uint8_t>& bytes) {
    std::ofstream(path, std::ios::binary)
        .write(reinterpret_cast<const char*>(bytes.data()),
               static_cast<std::streamsize>(bytes.size()));
}

// 64-bit FNV-1a with its standard offset basis and prime; it reduces the whole WAV to one number,
// so any change in the rendered bytes changes the fingerprint.
uint64_t Fnv1a(const std::vector<uint8_t>& bytes) {
    uint64_t hash = 14695981039346656037ull;
    for (uint8_t byte : bytes) {
        hash = (hash ^ byte) * 1099511628211ull;
    }
    return hash;
}

// Left-channel samples of a 44-byte-header 16-bit stereo WAV.
std::vector<int16_t> LeftChannel(const std::vector<uint8_t>& wav) {
    std::vector<int16_t> left;
    // Each stereo frame takes 4 bytes and the left sample comes first; `i + 3 < size` skips a
    // partial frame at the end.
    for (size_t i = 44; i + 3 < wav.size(); i += 4) {
        // Combines two little-endian bytes into one sample; for example 0xFF then 0x7F gives
        // 0x7FFF, and a high byte of 0x80 or more gives a negative value through the int16_t cast.
        left.push_back(static_cast<int16_t>(wav[i] | wav[i + 1] << 8));
    }
    return left;
}

// 32 rows of a small arrangement: pad chord, a bass line, drums and an echo.
std::vector<uint8_t> FixedSong() {
    using namespace authoring;
    Song song(126, 4);
    song.SetMasterRow(0, 143, 4, 126);
    // Thirty-two master rows set how long the render runs when no --seconds is given; the size
    // check below depends on this count.
    song.SetMasterRowCount(32);
    Track& pad = song.AddTrack(Unit::PolySynth, 3);
    pad.Set(0, Poly::Pitch, 128).Set(0, Poly::Wave1, 2).Set(0, Poly::Wave2, 4);
    pad.Set(0, Poly::Level1, 120).Set(0, Poly::Level2, 90).Set(0, Poly::Detune2, 132);
    pad.Set(0, Poly::Attack, 20).Set(0, Poly::Decay, 30).Set(0, Poly::SustainLevel, 160);
    pad.Set(0, Poly::SustainTime, 10).Set(0, Poly::Release, 40).Set(0, Poly::FilterMode, 1);
    pad.Set(0, Poly::Cutoff, 60).Set(0, Poly::Resonance, 100).Set(0, Poly::FilterEnvTime, 60);
    pad.Set(0, Poly::FilterEnvShape, 128).Set(0, Poly::FilterEnvDepth, 40);
    // A three-note chord starts at row 0, a new note replaces the first one at row 16, and a
    // note-off stops the second at row 24.
    pad.Note(0, 0, 0x4A).Note(0, 1, 0x51).Note(0, 2, 0x55).Note(16, 0, 0x46).Note(24, 1, kNoteOff);
    Track& bass = song.AddTrack(Unit::MonoSynth);
    bass.Set(0, Mono::Wave1, 2).Set(0, Mono::Wave2, 1).Set(0, Mono::Level1, 160);
    bass.Set(0, Mono::Level2, 80).Set(0, Mono::Detune2, 128).Set(0, Mono::FilterMode, 1);
    bass.Set(0, Mono::Cutoff, 30).Set(0, Mono::Resonance, 80).Set(0, Mono::FilterEnvTime, 30);
    bass.Set(0, Mono::FilterEnvDepth, 40);
    for (int row = 0; row < 32; row += 4) {
        // Rows 0, 8, 16 and 24 play note 0x31, and rows 4, 12, 20 and 28 play note 0x2A.
        bass.Set(row, Mono::Note, row % 8 ? 0x2A : 0x31);
    }
    Track& drum = song.AddTrack(Unit::DrumSynth);
    drum.Set(0, Drum::ToneP0, 12).Set(0, Drum::ToneP1, 3).Set(0, Drum::PitchEnvTime, 20);
    drum.Set(0, Drum::ToneEnvTime, 60).Set(0, Drum::NoiseEnvTime, 10);
    for (int row = 0; row < 32; row += 4) {
        // A tone hit every 4 rows, with a noise hit 2 rows after each one.
        drum.Set(row, Drum::ToneTrigger, 220).Set(row + 2, Drum::NoiseTrigger, 90);
    }
    Track& echo = song.AddTrack(Unit::StereoDelay);
    // With both dry levels at 0, the echo track sends only its delayed signal to the master.
    echo.Set(0, Delay::DryLeft, 0).Set(0, Delay::DryRight, 0).Set(0, Delay::WetLeft, 100);
    echo.Set(0, Delay::WetRight, 80).Set(0, Delay::DelayLeft, 60).Set(0, Delay::DelayRight, 90);
    echo.Set(0, Delay::FeedbackLeft, 100).Set(0, Delay::FeedbackRight, 100);
    // The pad goes both straight to the master and into the echo, so the echo sounds only the pad.
    song.AddSend(pad.Index(), Song::kMaster, 200);
    song.AddSend(pad.Index(), echo.Index(), 120);
    song.AddSend(bass.Index(), Song::kMaster, 220);
    song.AddSend(drum.Index(), Song::kMaster, 230);
    song.AddSend(echo.Index(), Song::kMaster, 255);
    return song.Write();
}

class ExportSongTest : public ::testing::Test {
protected:
    void SetUp() override {
        // The directory is shared by every test in one process; TearDown deletes it after each
        // test, so no output carries over.
        m_dir = fs::temp_directory_path() / ("lantern_export_" + std::to_string(::getpid()));
        fs::create_directories(m_dir);
    }
    void TearDown() override { fs::remove_all(m_dir); }
    std::string PathOf(const char* name) const { return (m_dir / name).string(); }

    fs::path m_dir;
};

TEST_F(ExportSongTest, FixedSongRendersTheSameBytesEveryTime) {
    WriteFile(PathOf("song.bin"), FixedSong());
    ASSERT_EQ(Export("song " + PathOf("song.bin") + " " + PathOf("a.wav")).exitCode, 0);
    // Rendering the same file twice into separate outputs and comparing the bytes checks that the
    // output does not change from one run to the next.
    ASSERT_EQ(Export("song " + PathOf("song.bin") + " " + PathOf("b.wav")).exitCode, 0);
    const auto first = ReadFile(PathOf("a.wav"));
    EXPECT_EQ(first, ReadFile(PathOf("b.wav")));
    // 32 rows of 5250 frames, 4 bytes each, after the 44-byte header.
    ASSERT_EQ(first.size(), 44u + 32 * 5250 * 4);
    EXPECT_EQ(std::string(first.begin(), first.begin() + 4), "RIFF");
    // Pins the exact output bytes; on a mismatch the actual hash is printed in hex.
    EXPECT_EQ(Fnv1a(first), 0x4c778c400f1a6b83ull) << std::hex << Fnv1a(first);

    const auto left = LeftChannel(first);
    double sumSquares = 0;
    int peak = 0;
    for (int16_t sample : left) {
        sumSquares += static_cast<double>(sample) * sample;
        peak = std::max(peak, std::abs(static_cast<int>(sample)));
    }
    // The RMS is taken over the left channel only, in 16-bit sample units.
    const double rms = std::sqrt(sumSquares / left.size());
    EXPECT_GT(rms, 500.0);  // clearly audible
    // A peak below 32767 shows that no sample reached the positive limit.
    EXPECT_LT(peak, 32767); // nothing clamped at the 16-bit limits
}

TEST_F(ExportSongTest, SingleMonoSynthNoteSoundsAtHalfItsTableFrequency) {
    using namespace authoring;
    Song song(126, 4);
    Track& mono = song.AddTrack(Unit::MonoSynth);
    // A4 in the note table (440 Hz) on a sine; the oscillators step at 1/88200 per hertz.
    mono.Set(0, Mono::Wave1, 0).Set(0, Mono::Wave2, 5).Set(0, Mono::Level1, 254);
    // Level2 is 0, so only the first oscillator, a sine, is heard.
    mono.Set(0, Mono::Level2, 0).Set(0, Mono::FilterMode, 0).Set(0, Mono::Note, 0x4A);
    song.AddSend(mono.Index(), Song::kMaster, 255);
    WriteFile(PathOf("note.bin"), song.Write());
    // At 44100 frames per second, --seconds 2 gives 2 × 44100 = 88200 frames.
    ASSERT_EQ(
        Export("song " + PathOf("note.bin") + " " + PathOf("note.wav") + " --seconds 2").exitCode,
        0);
    const auto left = LeftChannel(ReadFile(PathOf("note.wav")));
    ASSERT_EQ(left.size(), 88200u);
    int upwardCrossings = 0;
    // Only the second half is counted, i.e. one second. Here 440 Hz at 1/88200 per hertz advances
    // the phase 440/88200 per sample, a period of about 200.45 samples, so about 220 upward zero
    // crossings.
    for (size_t i = 44100; i + 1 < left.size(); ++i) {
        upwardCrossings += left[i] < 0 && left[i + 1] >= 0;
    }
    EXPECT_NEAR(upwardCrossings, 220, 1); // one second
}

TEST_F(ExportSongTest, BadSongFileGivesOneLineAndExitCode1) {
    auto bytes = FixedSong();
    // Overwrites the byte at offset 12 with 6, which no unit uses, so loading must fail with the
    // "names no unit" message.
    bytes[11 + 1] = 6; // track 1 becomes type 6
    WriteFile(PathOf("bad.bin"), bytes);
    const CommandResult bad = Export("song " + PathOf("bad.bin") + " " + PathOf("bad.wav"));
    EXPECT_EQ(bad.exitCode, 1);
    EXPECT_NE(bad.stderrText.find("names no unit"), std::string::npos) << bad.stderrText;
    EXPECT_EQ(std::count(bad.stderrText.begin(), bad.stderrText.end(), '\n'), 1);

    const CommandResult missing = Export("song " + PathOf("none.bin") + " " + PathOf("x.wav"));
    EXPECT_EQ(missing.exitCode, 1);
    // A single positional argument is a usage error, so only a nonzero exit is required here.
    EXPECT_NE(Export("song only-one-argument").exitCode, 0);
}

} // namespace
} // namespace lantern
