/*
 * Builds one valid song with the authoring writer, then corrupts single bytes at fixed offsets or
 * truncates it. Each broken song must be refused with an error containing a reason that points at
 * the fault, and every proper prefix of the valid song must be refused. The offset constants hold
 * only for the exact song ValidSong writes.
 */
#include "demo/authoring/song_writer.h"
#include "demo/synth/synthesizer.h"

#include <functional>
#include <gtest/gtest.h>

namespace lantern::synth {
namespace {

using authoring::Song;
using authoring::Unit;

// Master, a PolySynth with two columns (track 1) and a StereoDelay (track 2).
std::vector<uint8_t> ValidSong() {
    Song song(126, 4);
    // The master row repeats the header values: volume 143, 4 rows per beat, tempo 126.
    song.SetMasterRow(0, 143, 4, 126);
    authoring::Track& poly = song.AddTrack(Unit::PolySynth, 2);
    poly.Set(0, authoring::Poly::Wave1, 2).Note(0, 0, 0x41).Rows(2);
    authoring::Track& delay = song.AddTrack(Unit::StereoDelay);
    delay.Set(0, authoring::Delay::DelayLeft, 10).Set(0, authoring::Delay::DelayRight, 12);
    // Send 0 routes the poly into the delay at 200; send 1 routes the delay to the master.
    song.AddSend(1, 2, 200);
    song.AddSend(2, Song::kMaster, 255);
    return song.Write();
}

// Offsets in ValidSong(): 3 tracks, 2 sends, 1 master row.
constexpr size_t kTypes = 11;
// Each of the 3 tracks has one type byte at 11 to 13. The order entries are also one per track
// from 14, as the order cases index them.
constexpr size_t kOrder = 14;
constexpr size_t kSends = 18;
// There is one 3-byte master row, so the first track record starts right after it at 29.
constexpr size_t kMasterRows = 26; // volume, rows per beat, tempo of row 0
constexpr size_t kPolyRecord = 29;
constexpr size_t kPolyColumns = kPolyRecord + 6;
// The cases address this table as 2 × parameter + row: wave 1 of row 0 is +2, and filter mode of
// row 1 is +23.
constexpr size_t kPolyTable = kPolyRecord + 7; // 2 rows x 19 bytes
constexpr size_t kDelayRecord = kPolyTable + 38;

TEST(SongFormatTest, ValidSongLoads) {
    const auto bytes = ValidSong();
    // The delay has a 7-byte record head and a 10-byte table, so the whole song is 29 + 7 + 38 + 7
    // + 10 = 91 bytes.
    ASSERT_EQ(bytes.size(), kDelayRecord + 7 + 10);
    LoadSongResult result = LoadSong(bytes);
    ASSERT_TRUE(result.synthesizer) << result.error;
    EXPECT_EQ(result.synthesizer->Tempo(), 126);
    EXPECT_EQ(result.synthesizer->MasterRowCount(), 1);
    FreeSong(result.synthesizer);
    // FreeSong also resets the caller's pointer.
    EXPECT_FALSE(result.synthesizer);
}

TEST(SongFormatTest, BrokenSongsAreRefusedWithAReason) {
    struct Case {
        const char* name;
        std::function<void(std::vector<uint8_t>&)> breakIt;
        const char* reason;
    };
    // Byte 10 is the track count and byte 4 is the header tempo. "master not last" swaps the first
    // and third order entries.
    const Case cases[] = {
        {"type 6", [](auto& s) { s[kTypes + 2] = 6; }, "names no unit"},
        {"type 10", [](auto& s) { s[kTypes + 1] = 10; }, "names no unit"},
        {"master not at 0", [](auto& s) { s[kTypes] = 5; }, "track 0 must be the master"},
        {"track count overruns", [](auto& s) { s[10] = 200; }, "block ends"},
        {"no tracks", [](auto& s) { s[10] = 0; }, "no tracks"},
        {"order index", [](auto& s) { s[kOrder] = 9; }, "does not exist"},
        {"order repeats", [](auto& s) { s[kOrder + 1] = s[kOrder]; }, "twice"},
        {"master not last", [](auto& s) { std::swap(s[kOrder], s[kOrder + 2]); }, "master"},
        {"send index", [](auto& s) { s[kSends + 1] = 3; }, "send 0"},
        {"delay byte 0", [](auto& s) { s[kDelayRecord + 7 + 4] = 0; }, "delay length"},
        {"delay unset", [](auto& s) { s[kDelayRecord + 7 + 5] = 255; }, "delay length"},
        {"11 columns", [](auto& s) { s[kPolyColumns] = 11; }, "at most 10"},
        {"wave 6", [](auto& s) { s[kPolyTable + 2 * 1] = 6; }, "wave 6"},
        {"filter mode 5", [](auto& s) { s[kPolyTable + 2 * 11 + 1] = 5; }, "filter mode 5"},
        {"tempo 0", [](auto& s) { s[4] = 0; }, "tempo"},
        {"master tempo 0", [](auto& s) { s[kMasterRows + 2] = 0; }, "master row 0"},
        {"truncated header", [](auto& s) { s.resize(8); }, "header"},
        {"truncated table", [](auto& s) { s.pop_back(); }, "track 2"},
        {"truncated master", [](auto& s) { s.resize(kMasterRows + 2); }, "master rows"},
    };
    for (const Case& c : cases) {
        // Each case corrupts a fresh copy, so only one fault is present and the reason must match
        // it.
        auto bytes = ValidSong();
        c.breakIt(bytes);
        const LoadSongResult result = LoadSong(bytes);
        EXPECT_FALSE(result.synthesizer) << c.name;
        EXPECT_NE(result.error.find(c.reason), std::string::npos) << c.name << ": " << result.error;
    }
}

TEST(SongFormatTest, EveryTruncationIsRefused) {
    const auto bytes = ValidSong();
    // Covers every length from 0 to 90 bytes, including cuts inside the header, the tables and the
    // final delay byte.
    for (size_t size = 0; size < bytes.size(); ++size) {
        const std::vector<uint8_t> part(bytes.begin(), bytes.begin() + size);
        EXPECT_FALSE(LoadSong(part).synthesizer) << size;
    }
}

} // namespace
} // namespace lantern::synth
