#include "demo/synth/poly_synth.h"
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

constexpr int kRow = 5250;

// The PolySynth under test stands alone so its voices can be inspected between rows.
class PolySynthTest : public ::testing::Test {
protected:
    void Build(const Song& song) {
        m_bytes = song.Write();
        auto parsed = ParseSong(m_bytes);
        ASSERT_TRUE(parsed.layout) << parsed.error;
        m_tables = BuildSynthTables();
        m_poly = std::make_unique<PolySynth>(parsed.layout->tracks[1], *m_tables);
    }
    // Applies the next row and renders one row of samples.
    bool Row() {
        m_poly->NextRow();
        return m_poly->Render(m_buffer.data(), kRow, 1.0f);
    }
    bool Active(int which) const { return m_poly->VoiceAt(0, which).active; }
    int Release(int which) const { return m_poly->VoiceAt(0, which).releaseCounter; }

    std::vector<uint8_t> m_bytes;
    std::unique_ptr<SynthTables> m_tables;
    std::unique_ptr<PolySynth> m_poly;
    std::vector<float> m_buffer = std::vector<float>(2 * kRow);
};

TEST_F(PolySynthTest, ANoteOnWhileASoundsStartsBAndReleasesA) {
    Song song(126, 4);
    // Release of 2 s, so A is still releasing when the third note comes.
    AddSquarePoly(song, 1, 200, 200).Note(0, 0, 0x41).Note(1, 0, 0x45).Note(2, 0, 0x48);
    Build(song);
    Row();
    EXPECT_TRUE(Active(0));
    EXPECT_FALSE(Active(1));
    m_poly->NextRow();
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(Active(1));
    EXPECT_EQ(Release(0), 200 * 441);
    EXPECT_EQ(Release(1), 0);
    m_poly->Render(m_buffer.data(), kRow, 1.0f);
    // A third note while A still releases goes to B again and restarts it without a release.
    m_poly->NextRow();
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(Release(0), 200 * 441 - kRow);
    EXPECT_EQ(Release(1), 0);
    EXPECT_EQ(m_poly->VoiceAt(0, 1).ph1, 0.0);
}

TEST_F(PolySynthTest, ANoteOnWhileOnlyBSoundsGoesToAAndReleasesB) {
    Song song(126, 4);
    // A 10 ms release lets A finish within the second row.
    AddSquarePoly(song, 1, 200, 1).Note(0, 0, 0x41).Note(1, 0, 0x45).Note(3, 0, 0x48);
    Build(song);
    Row();
    Row();
    Row(); // A's release ended during row 1, so its flag dropped after that block
    EXPECT_FALSE(Active(0));
    EXPECT_TRUE(Active(1));
    m_poly->NextRow();
    EXPECT_TRUE(Active(0));
    EXPECT_EQ(Release(1), 441);
}

TEST_F(PolySynthTest, ANeverReleasedNoteEndsAfterSustainTimeAndRelease) {
    Song song(126, 4);
    // Attack 10 ms + decay 10 ms + sustain 0.1 s + release 10 ms = 6175 samples.
    AddSquarePoly(song, 1, 1, 1)
        .Set(0, authoring::Poly::Attack, 1)
        .Set(0, authoring::Poly::Decay, 1)
        .Note(0, 0, 0x41);
    Build(song);
    EXPECT_TRUE(Row());
    EXPECT_TRUE(Active(0));
    EXPECT_TRUE(Row()); // the release runs out in this block
    EXPECT_FALSE(Active(0));
    // Attack, decay, sustain + 1, the sample that starts the release, then the release's
    // samples but its last.
    const int lastSample = 441 + 441 + 4411 + 1 + 440 - kRow;
    EXPECT_NE(m_buffer[2 * (lastSample - 1)], 0.0f);
    for (int i = lastSample; i < kRow; ++i) {
        ASSERT_EQ(m_buffer[2 * i], 0.0f) << i;
    }
    EXPECT_FALSE(Row());
}

TEST(MonoSynthTest, NoteChangeFadesOldSoundOutAndNewSoundIn) {
    using authoring::Mono;
    // Rows of 1297 samples; squares heard at about 8 Hz stay +1 for over 2500 samples.
    constexpr int kRow = 2646000 / (255 * 8);
    Song song(255, 8);
    authoring::Track& mono = song.AddTrack(Unit::MonoSynth);
    mono.Set(0, Mono::Wave1, 1).Set(0, Mono::Wave2, 5).Set(0, Mono::Level1, 254);
    mono.Set(0, Mono::Level2, 0).Set(0, Mono::FilterMode, 0).Set(0, Mono::Note, 0x01);
    mono.Set(1, Mono::Note, 0x02);
    mono.Set(2, Mono::Note, authoring::kNoteOff);
    song.AddSend(1, Song::kMaster, 255);
    const auto out = Render(song, 3 * kRow);
    const float amplitude = 0.5f * 254 * 0.003921569f;
    for (int i : {0, 1, 30, 59, 60, 1000}) {
        EXPECT_NEAR(out[2 * i], amplitude * std::min(i, 60) / 60.0f, 1e-5) << i;
    }
    // Row 1: the old note fades from 600/600 while the new one fades in from 0/60.
    for (int i : {0, 10, 59, 60, 300, 599, 600}) {
        const float expected =
            amplitude * (std::max(600 - i, 0) / 600.0f + std::min(i, 60) / 60.0f);
        EXPECT_NEAR(out[2 * (kRow + i)], expected, 1e-5) << i;
    }
    // Row 2: note-off leaves only the 600-sample fade.
    EXPECT_NEAR(out[2 * (2 * kRow + 300)], amplitude * 300 / 600.0f, 1e-5);
    EXPECT_EQ(Peak(out, 2 * (2 * kRow + 600), 2 * 3 * kRow), 0.0f);
}

authoring::Song DrumSong(uint8_t secondTrigger) {
    using authoring::Drum;
    Song song(126, 4);
    authoring::Track& drum = song.AddTrack(Unit::DrumSynth);
    // The pitch sweeps from 2 P1 - P0 = 645 Hz down to P1 = 430 Hz.
    drum.Set(0, Drum::ToneP0, 10).Set(0, Drum::ToneP1, 20).Set(0, Drum::PitchEnvTime, 20);
    drum.Set(0, Drum::ToneEnvTime, 20).Set(0, Drum::ToneEnvShape, 0); // 78 ms
    drum.Set(0, Drum::ToneTrigger, 200).Set(1, Drum::ToneTrigger, secondTrigger);
    song.AddSend(1, Song::kMaster, 255);
    return song;
}

TEST(DrumSynthTest, Trigger255InALaterRowDoesNotFire) {
    // The tone is over before row 1; only a real trigger there sounds it again.
    const auto once = Render(DrumSong(0), 3 * kRow);
    const auto kept = Render(DrumSong(255), 3 * kRow);
    const auto again = Render(DrumSong(200), 3 * kRow);
    EXPECT_EQ(once, kept);
    EXPECT_NE(once, again);
    EXPECT_GT(Peak(once, 0, 2 * kRow), 0.5f);
    EXPECT_EQ(Peak(once, 2 * kRow, 4 * kRow), 0.0f);
    EXPECT_GT(Peak(again, 2 * kRow, 4 * kRow), 0.5f);
}

TEST(ModulatedDelayTest, DepthZeroInModeZeroIsAFullRingDelayOfTheLeftChannel) {
    // The read position equals the write index before it is written, so a depth of 0
    // delays by the whole ring of 88200 samples.
    using authoring::Chorus;
    const auto build = [](bool throughDelay) {
        Song song(126, 4);
        AddSquarePoly(song, 1, 250, 0)
            .Note(0, 0, 0x41)
            .Set(0, authoring::Poly::Wave2, 4)
            .Set(0, authoring::Poly::Level2, 100)
            .Set(0, authoring::Poly::Detune2, 140);
        if (throughDelay) {
            authoring::Track& chorus = song.AddTrack(Unit::ModulatedDelay);
            chorus.Set(0, Chorus::Rate, 50).Set(0, Chorus::Depth, 0).Set(0, Chorus::MixMode, 0);
            song.AddSend(1, 2, 255);
            song.AddSend(2, Song::kMaster, 255);
        } else {
            song.AddSend(1, Song::kMaster, 255);
        }
        return song;
    };
    const auto direct = Render(build(false), 88200 + 2000);
    const auto delayed = Render(build(true), 88200 + 2000);
    EXPECT_LT(Peak(delayed, 0, 2 * 88200), 1e-20f);
    for (int i = 0; i < 2000; i += 7) {
        EXPECT_NEAR(delayed[2 * (88200 + i)], direct[2 * i], 1e-6) << i;
        EXPECT_EQ(delayed[2 * (88200 + i) + 1], delayed[2 * (88200 + i)]);
    }
}

TEST(EffectsTest, NeutralEqualizerAndOpenDistortionPassTheSignal) {
    using authoring::Dist;
    using authoring::Eq;
    const auto build = [](bool withEffects) {
        Song song(126, 4);
        AddSquarePoly(song, 1, 250, 0).Note(0, 0, 0x41).Set(0, authoring::Poly::Wave1, 0);
        if (!withEffects) {
            song.AddSend(1, Song::kMaster, 255);
            return song;
        }
        authoring::Track& dist = song.AddTrack(Unit::Distortion);
        dist.Set(0, Dist::Drive, 0).Set(0, Dist::Clip, 254);
        authoring::Track& eq = song.AddTrack(Unit::Equalizer);
        eq.Set(0, Eq::LowGain, 128).Set(0, Eq::BandGain, 128).Set(0, Eq::HighGain, 128);
        eq.Set(0, Eq::LowCutoff, 100).Set(0, Eq::BandCutoff, 10).Set(0, Eq::HighCutoff, 50);
        song.AddSend(1, 2, 255);
        song.AddSend(2, 3, 255);
        song.AddSend(3, Song::kMaster, 255);
        return song;
    };
    const auto direct = Render(build(false), 5000);
    const auto processed = Render(build(true), 5000);
    for (size_t i = 0; i < direct.size(); i += 13) {
        EXPECT_NEAR(processed[i], direct[i], 1e-6) << i;
    }
}

TEST(EffectsTest, DistortionDrivesAndClips) {
    using authoring::Dist;
    Song song(126, 4);
    AddSquarePoly(song, 1, 250, 0).Note(0, 0, 0x41); // a square of amplitude ~0.25
    authoring::Track& dist = song.AddTrack(Unit::Distortion);
    dist.Set(0, Dist::Drive, 25).Set(0, Dist::Clip, 100); // drive x2, clip at 100/255
    song.AddSend(1, 2, 255);
    song.AddSend(2, Song::kMaster, 255);
    const auto out = Render(song, 100);
    EXPECT_NEAR(out[0], 100 * 0.003921569f, 1e-6);
}

} // namespace
} // namespace lantern::synth
