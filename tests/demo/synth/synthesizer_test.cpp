/*
 * Tests the synthesizer's row clock, block rendering that stops at row ends, and the mixer's
 * gates, sends and stereo delay. Songs are built with the authoring writer and rendered to
 * interleaved float stereo through the shared helpers.
 */
#include "tests/demo/synth/render_helpers.h"

#include <gtest/gtest.h>

namespace lantern::synth {
namespace {

using authoring::Song;
using authoring::Unit;
using test_support::AddSquarePoly;
using test_support::Load;
using test_support::Peak;
using test_support::Render;

// Row length is 44100 × 60 / (tempo × rows per beat), truncated: 126 × 4 gives 5250, tempo 130
// from row 2 gives 5088, and 8 rows per beat from row 3 gives 2544. Row 4 has no master row, so
// row 3's values carry on.
TEST(RowClockTest, RowLengthFollowsTempoAndRowsPerBeat) {
    Song song(126, 4);
    song.SetMasterRow(0, 143, authoring::kKeep, authoring::kKeep);
    song.SetMasterRow(2, authoring::kKeep, authoring::kKeep, 130);
    song.SetMasterRow(3, 80, 8, authoring::kKeep);
    auto synth = Load(song);
    ASSERT_TRUE(synth);
    // No row has started yet. Each consume of the whole remainder starts the next row and applies
    // its master row.
    EXPECT_EQ(synth->SamplesLeftInRow(), 0);
    const int expected[] = {5250, 5250, 5088, 2544, 2544};
    const int volumes[] = {143, 143, 143, 80, 80};
    for (int row = 0; row < 5; ++row) {
        synth->ConsumeRowSamples(synth->SamplesLeftInRow());
        EXPECT_EQ(synth->RowsStarted(), row + 1);
        EXPECT_EQ(synth->SamplesLeftInRow(), expected[row]) << "row " << row;
        EXPECT_EQ(synth->MasterVolume(), volumes[row]);
    }
    EXPECT_EQ(synth->Tempo(), 130);
    EXPECT_EQ(synth->RowsPerBeat(), 8);
}

TEST(RowClockTest, MasterVolumeStartsAt254AndRowZeroIsInForceFromTheFirstSample) {
    Song song(126, 4);
    AddSquarePoly(song, 1, 10, 10).Note(0, 0, 0x41);
    song.AddSend(1, Song::kMaster, 255);
    song.SetMasterRowCount(1);
    auto synth = Load(song);
    ASSERT_TRUE(synth);
    // Without a master row volume, the volume starts at 254, and the rendered floats do not
    // include it; ToPcm16 applies it later.
    EXPECT_EQ(synth->MasterVolume(), 254);
    const auto out = Render(*synth, 4);
    // Square +1 at phase 0, halved by the oscillator mix, at sustain level 0.5.
    EXPECT_NEAR(out[0], 0.25f * 254 / 255, 1e-5);
    EXPECT_NEAR(out[1], 0.25f * 254 / 255, 1e-5);
}

TEST(RowClockTest, BlocksNeverCrossARowEnd) {
    Song song(126, 4);
    song.SetMasterRowCount(4);
    auto synth = Load(song);
    ASSERT_TRUE(synth);
    std::vector<float> staging(2 * kMaxBlockFrames);
    std::vector<int> blocks;
    for (int i = 0; i < 6; ++i) {
        blocks.push_back(
            RenderRowBoundedBlock(*synth, staging.data(), 4000, [](const float*, int, int) {}));
    }
    // The first call only starts row 0; a row of 5250 samples splits into 4000 + 1250.
    EXPECT_EQ(blocks, (std::vector<int>{0, 4000, 1250, 4000, 1250, 4000}));
}

TEST(MixerTest, GeneratorGateCountsRowsStarted) {
    struct Case {
        uint16_t first, last;
        std::vector<bool> soundingRows;
    };
    // Rows started already counts the current row: rows first-1 .. last-1 sound.
    const Case cases[] = {
        {0, authoring::kOpenEnd, {true, true, true, true}},
        {2, 3, {false, true, true, false}},
        {authoring::kOpenEnd, authoring::kOpenEnd, {false, false, false, false}},
    };
    for (const Case& c : cases) {
        Song song(126, 4);
        AddSquarePoly(song, 1, 200, 0).Gate(c.first, c.last).Note(0, 0, 0x41);
        song.AddSend(1, Song::kMaster, 255);
        const auto out = Render(song, 4 * 5250);
        for (int row = 0; row < 4; ++row) {
            // Each row is 5250 frames, which is 2 × 5250 interleaved samples, so row r spans
            // [10500 r, 10500 (r + 1)).
            const float peak = Peak(out, 2 * 5250 * row, 2 * 5250 * (row + 1));
            EXPECT_EQ(peak > 0.1f, c.soundingRows[row])
                << "gate " << c.first << ".." << c.last << " row " << row;
        }
    }
}

TEST(MixerTest, AGatedGeneratorFedBySendsStillRenders) {
    // A closed gate only spares the generator when nothing feeds it.
    Song song(126, 4);
    AddSquarePoly(song, 1, 200, 0).Note(0, 0, 0x41);
    // This generator's gate never opens, but it receives send 0 from track 1, so it is still
    // rendered and passes that sound to the master.
    AddSquarePoly(song, 1, 200, 0).Gate(authoring::kOpenEnd, authoring::kOpenEnd).Note(0, 0, 0x51);
    song.AddSend(1, 2, 255);
    song.AddSend(2, Song::kMaster, 255);
    const auto out = Render(song, 5250);
    EXPECT_GT(Peak(out), 0.1f);
}

TEST(MixerTest, SendAmountScalesBy255ths) {
    const auto render = [](uint8_t amount) {
        Song song(126, 4);
        AddSquarePoly(song, 1, 200, 0).Note(0, 0, 0x41);
        song.AddSend(1, Song::kMaster, amount);
        return Render(song, 2000);
    };
    const auto full = render(255);
    const auto part = render(129);
    ASSERT_EQ(full.size(), part.size());
    EXPECT_NEAR(full[0], 0.25f * 254 / 255, 1e-6); // amount 255 is gain 1.0
    // The check samples every 97th value; each must be scaled by exactly 129/255 against the full
    // send.
    for (size_t i = 0; i < full.size(); i += 97) {
        EXPECT_NEAR(part[i], full[i] * 129.0f / 255.0f, 1e-6) << i;
    }
}

TEST(MixerTest, StereoDelayTailReachesTheMasterAfterItsSourceStops) {
    using authoring::Delay;
    Song song(126, 4);
    // The source sounds in row 0 only.
    AddSquarePoly(song, 1, 200, 0).Gate(0, 1).Note(0, 0, 0x41);
    authoring::Track& delay = song.AddTrack(Unit::StereoDelay);
    delay.Set(0, Delay::DryLeft, 254).Set(0, Delay::DryRight, 254);
    delay.Set(0, Delay::WetLeft, 200).Set(0, Delay::WetRight, 200);
    delay.Set(0, Delay::DelayLeft, 20).Set(0, Delay::DelayRight, 30);
    delay.Set(0, Delay::FeedbackLeft, 128).Set(0, Delay::FeedbackRight, 128);
    song.AddSend(1, 2, 255);
    song.AddSend(2, Song::kMaster, 255);
    const auto out = Render(song, 4 * 5250);
    EXPECT_GT(Peak(out, 0, 2 * 5250), 0.2f);
    // Echoes of 6800 and 10200 samples keep ringing in rows 1 to 3.
    EXPECT_GT(Peak(out, 2 * 2 * 5250, 2 * 4 * 5250), 0.05f);
}

} // namespace
} // namespace lantern::synth
