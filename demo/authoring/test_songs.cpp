// The dense test song: a four-chord loop in A minor played by pads, arpeggios, plucks,
// basses and drums, through distortions, filters (some automated), echoes and choruses
// into one equalizer.
#include "demo/authoring/test_songs.h"

#include "demo/authoring/song_writer.h"

#include <array>
#include <cassert>

namespace lantern::authoring {

namespace {

// The song is 63 chords of 64 rows each, and the four-chord progression repeats every 256 rows.
constexpr int kRows = 4032;
constexpr int kRowsPerChord = 64;
// Together with the equalizer, these counts make 119 tracks. Their indexes run: polys 1 to 31,
// monos 32 and 33, drums 34 to 41, distortions 42 to 61, filters 62 to 93, delays 94 to 107,
// choruses 108 to 118, and the equalizer 119.
constexpr int kPolyCount = 31;
constexpr int kDrumCount = 8;
constexpr int kMonoCount = 2;
constexpr int kDistortionCount = 20;
constexpr int kFilterCount = 32;
constexpr int kDelayCount = 14;
constexpr int kChorusCount = 11;

// Am, F, C, G as semitones (1 = C) of root, third and fifth, with octave carries.
struct Chord {
    std::array<int, 3> semitone;
    std::array<int, 3> octaveCarry;
};
// The octave carry lifts a chord tone that wraps past B. For Am, A stays in the base octave while
// C and E go one octave up.
constexpr std::array<Chord, 4> kProgression = {{
    {{10, 1, 5}, {0, 1, 1}}, // A C E
    {{6, 10, 1}, {0, 0, 1}}, // F A C
    {{1, 5, 8}, {0, 0, 0}},  // C E G
    {{8, 12, 3}, {0, 0, 1}}, // G B D
}};

// Row 130 lies in chord 130 / 64 = 2, the C chord.
const Chord& ChordAt(int row) {
    return kProgression[(row / kRowsPerChord) % kProgression.size()];
}

// The tone argument picks chord tone tone % 3 and adds tone / 3 octaves. For row 0, tone 4, octave
// 4: the chord is Am, index 1 is C (semitone 1, carry 1), and the octave is 4 + 1 + 1 = 6, giving
// NoteByte(6, 1) = 97.
uint8_t ChordNote(int row, int tone, int octave) {
    const Chord& chord = ChordAt(row);
    const int index = tone % 3;
    return NoteByte(octave + tone / 3 + chord.octaveCarry[index], chord.semitone[index]);
}

// Sets every parameter on row 0 only; later rows keep these values because new rows hold kKeep.
// The variant spreads the values: variant 5 takes waves {1, 2}, detune 135, filter mode 3, cutoff
// 40 + 115 = 155 and resonance 60 + 185 % 150 = 95.
void PolyVoicing(Track& poly, int role, int variant) {
    const uint8_t waves[][2] = {{2, 2}, {1, 2}, {4, 0}, {2, 1}};
    const auto& w = waves[variant % 4];
    poly.Set(0, Poly::Pitch, 128)
        .Set(0, Poly::Wave1, w[0])
        .Set(0, Poly::Wave2, w[1])
        .Set(0, Poly::Level1, 40)
        .Set(0, Poly::Level2, 32)
        .Set(0, Poly::Detune2, static_cast<uint8_t>(130 + variant % 7))
        .Set(0, Poly::FilterMode, static_cast<uint8_t>(1 + variant % 3))
        .Set(0, Poly::Cutoff, static_cast<uint8_t>(40 + (variant * 23) % 120))
        .Set(0, Poly::Resonance, static_cast<uint8_t>(60 + (variant * 37) % 150))
        .Set(0, Poly::FilterEnvTime, static_cast<uint8_t>(30 + (variant * 11) % 100))
        .Set(0, Poly::FilterEnvShape, static_cast<uint8_t>((variant * 61) % 250))
        .Set(0, Poly::FilterEnvDepth, static_cast<uint8_t>(20 + (variant * 17) % 60));
    switch (role) {
    case 0: // pad: slow attack, long sustain
        poly.Set(0, Poly::Attack, 60).Set(0, Poly::Decay, 40).Set(0, Poly::SustainLevel, 180);
        poly.Set(0, Poly::SustainTime, 20).Set(0, Poly::Release, 80);
        break;
    case 1: // arpeggio
        poly.Set(0, Poly::Attack, 1).Set(0, Poly::Decay, 10).Set(0, Poly::SustainLevel, 90);
        poly.Set(0, Poly::SustainTime, 1).Set(0, Poly::Release, 12);
        break;
    case 2: // pluck
        poly.Set(0, Poly::Attack, 0).Set(0, Poly::Decay, 20).Set(0, Poly::SustainLevel, 40);
        poly.Set(0, Poly::SustainTime, 2).Set(0, Poly::Release, 20);
        break;
    default: // stab
        poly.Set(0, Poly::Attack, 2).Set(0, Poly::Decay, 8).Set(0, Poly::SustainLevel, 120);
        poly.Set(0, Poly::SustainTime, 1).Set(0, Poly::Release, 30);
        break;
    }
}

void PolyNotes(Track& poly, int role, int columns, int octave) {
    for (int row = 0; row < kRows; ++row) {
        const int inChord = row % kRowsPerChord;
        for (int c = 0; c < columns; ++c) {
            switch (role) {
            // Pads strike all their columns on the first row of each chord and send note-offs 4
            // rows before the next chord.
            case 0:
                if (inChord == 0) {
                    poly.Note(row, c, ChordNote(row, c, octave));
                } else if (inChord == kRowsPerChord - 4) {
                    poly.Note(row, c, kNoteOff);
                }
                break;
            case 1:
                // Each arpeggio column sounds every 2 * columns rows, two rows after the previous
                // column. With 3 columns, column 1 plays at rows 2, 8, 14, and at row 8 the tone
                // is (4 + 1) % 5 = 0, the root. Tones 3 and 4 are the root and third an octave up.
                if (row % (2 * columns) == 2 * c) {
                    poly.Note(row, c, ChordNote(row, (row / 2 + c) % 5, octave));
                }
                break;
            case 2:
                // Pluck column c hits at row (3c) % 8 of every 8, and its chord tone moves up by
                // one in every other block of 16 rows.
                if (row % 8 == (3 * c) % 8) {
                    poly.Note(row, c, ChordNote(row, c + row / 16 % 2, octave));
                }
                break;
            default:
                // Stabs play on rows 0, 6 and 10 of every 16.
                if (row % 16 == 0 || row % 16 == 6 || row % 16 == 10) {
                    poly.Note(row, c, ChordNote(row, c, octave));
                }
                break;
            }
        }
    }
    // Pads the table out to kRows, since the last note or note-off can come before the last row.
    poly.Rows(kRows);
}

// Kinds 0 to 3 pick a kit, and kinds 4 to 7 repeat the same kits one row later. Kind 5, for
// example, is a snare hitting every 16 rows at row (8 + 1) % 16 = 9. Only the trigger bytes whose
// kit level is non-zero are set.
void DrumKit(Track& drum, int kind) {
    struct Kit {
        uint8_t p0, p1, pitchTime, toneTime, p3, share, mixedTime, noiseTime;
        uint8_t tone, mixed, noise;
        int every, offset;
    };
    static constexpr Kit kKits[] = {
        {12, 2, 20, 60, 0, 0, 0, 0, 240, 0, 0, 8, 0},         // kick
        {20, 8, 10, 20, 14, 100, 30, 40, 120, 180, 0, 16, 8}, // snare
        {0, 0, 0, 0, 0, 0, 0, 8, 0, 0, 110, 2, 0},            // closed hat
        {0, 0, 0, 0, 0, 0, 0, 30, 0, 0, 80, 8, 4},            // open hat
    };
    const Kit& k = kKits[kind % 4];
    drum.Set(0, Drum::ToneP0, k.p0).Set(0, Drum::ToneP1, k.p1);
    drum.Set(0, Drum::PitchEnvTime, k.pitchTime).Set(0, Drum::PitchEnvShape, 200);
    drum.Set(0, Drum::ToneEnvTime, k.toneTime).Set(0, Drum::ToneEnvShape, 40);
    drum.Set(0, Drum::MixedP3, k.p3).Set(0, Drum::MixedSineShare, k.share);
    drum.Set(0, Drum::MixedPitchEnvTime, 20).Set(0, Drum::MixedPitchEnvShape, 120);
    drum.Set(0, Drum::MixedEnvTime, k.mixedTime).Set(0, Drum::MixedEnvShape, 160);
    drum.Set(0, Drum::NoiseEnvTime, k.noiseTime).Set(0, Drum::NoiseEnvShape, 220);
    for (int row = 0; row < kRows; ++row) {
        const bool hit = row % k.every == (k.offset + kind / 4) % k.every;
        if (hit && k.tone) {
            drum.Set(row, Drum::ToneTrigger, k.tone);
        }
        if (hit && k.mixed) {
            drum.Set(row, Drum::MixedTrigger, k.mixed);
        }
        if (hit && k.noise) {
            drum.Set(row, Drum::NoiseTrigger, k.noise);
        }
    }
    drum.Rows(kRows);
}

// Strikes a note every 8 rows, alternating root and fifth; row 8 gives (8 / 8) % 2 * 2 = tone 2,
// the fifth. Variant 1 sits an octave higher and adds a note-off at row 6 of each 8, while variant
// 0 writes no note-offs.
void MonoBass(Track& mono, int variant) {
    mono.Set(0, Mono::Wave1, 2).Set(0, Mono::Wave2, variant ? 1 : 4);
    mono.Set(0, Mono::Level1, 90).Set(0, Mono::Level2, 60).Set(0, Mono::Detune2, 129);
    mono.Set(0, Mono::FilterMode, 1).Set(0, Mono::Cutoff, 20).Set(0, Mono::Resonance, 120);
    mono.Set(0, Mono::FilterEnvTime, 40).Set(0, Mono::FilterEnvDepth, 30);
    for (int row = 0; row < kRows; ++row) {
        if (row % 8 == 0) {
            mono.Set(row, Mono::Note, ChordNote(row, (row / 8) % 2 * 2, 2 + variant));
        } else if (row % 8 == 6 && variant == 1) {
            mono.Set(row, Mono::Note, kNoteOff);
        }
    }
    mono.Rows(kRows);
}

} // namespace

// The master sets volume, rows per beat and tempo on row 0. At row 1216 the volume drops to 80 and
// the tempo rises to 130; at row 2464 the volume drops to 60 and the tempo returns to 126; row
// 2944 sets volume 60 again. SetMasterRowCount then pads the table to kRows.
std::vector<uint8_t> DenseTestSong() {
    Song song(126, 4);
    song.SetMasterRow(0, 143, 4, 126);
    song.SetMasterRow(1216, 80, kKeep, 130);
    song.SetMasterRow(2464, 60, kKeep, 126);
    song.SetMasterRow(2944, 60, kKeep, kKeep);
    song.SetMasterRowCount(kRows);

    // Keeping Track pointers works because the song stores its tracks in a deque, which does not
    // move existing tracks when more are added.
    std::array<Track*, kPolyCount> polys{};
    for (int i = 0; i < kPolyCount; ++i) {
        const int role = i % 4;
        // Pads always get 3 columns, because role 0 means i % 4 is 0; the other roles get 1 to 6
        // columns. Stabs play at octave 3, and the rest at 4 or 5 by the parity of i.
        const int columns = role == 0 ? 3 + i % 4 : 1 + i % 6;
        polys[i] = &song.AddTrack(Unit::PolySynth, columns);
        PolyVoicing(*polys[i], role, i);
        PolyNotes(*polys[i], role, columns, role == 3 ? 3 : 4 + i % 2);
    }
    std::array<Track*, kMonoCount> monos{};
    for (int i = 0; i < kMonoCount; ++i) {
        monos[i] = &song.AddTrack(Unit::MonoSynth);
        MonoBass(*monos[i], i);
    }
    std::array<Track*, kDrumCount> drums{};
    for (int i = 0; i < kDrumCount; ++i) {
        drums[i] = &song.AddTrack(Unit::DrumSynth);
        DrumKit(*drums[i], i);
    }
    std::array<Track*, kDistortionCount> distortions{};
    for (int i = 0; i < kDistortionCount; ++i) {
        distortions[i] = &song.AddTrack(Unit::Distortion);
        distortions[i]
            ->Set(0, Dist::Drive, static_cast<uint8_t>(5 + i * 3))
            .Set(0, Dist::Clip, 200);
    }
    std::array<Track*, kFilterCount> filters{};
    for (int i = 0; i < kFilterCount; ++i) {
        filters[i] = &song.AddTrack(Unit::StereoFilter);
        filters[i]
            ->Set(0, Filter::Mode, static_cast<uint8_t>(1 + i % 4))
            .Set(0, Filter::Cutoff, static_cast<uint8_t>(60 + (i * 29) % 160))
            .Set(0, Filter::Resonance, static_cast<uint8_t>(40 + (i * 13) % 100));
        // Filters 0, 4, ..., 28 are rewritten on every row, which replaces their row-0 cutoff. The
        // cutoff climbs 40, 42, ... up to 166 through each chord, then drops back at the start of
        // the next.
        if (i % 4 == 0) {
            // Automation: a slow sweep of the cutoff every chord.
            for (int row = 0; row < kRows; ++row) {
                filters[i]->Set(row, Filter::Cutoff,
                                static_cast<uint8_t>(40 + (row % kRowsPerChord) * 2));
            }
        }
    }
    std::array<Track*, kDelayCount> delays{};
    for (int i = 0; i < kDelayCount; ++i) {
        delays[i] = &song.AddTrack(Unit::StereoDelay);
        delays[i]->Set(0, Delay::DryLeft, 0).Set(0, Delay::DryRight, 0);
        delays[i]->Set(0, Delay::WetLeft, 90).Set(0, Delay::WetRight, 70);
        delays[i]->Set(0, Delay::DelayLeft, static_cast<uint8_t>(39 + i * 5));
        delays[i]->Set(0, Delay::DelayRight, static_cast<uint8_t>(52 + i * 7));
        delays[i]->Set(0, Delay::FeedbackLeft, 110).Set(0, Delay::FeedbackRight, 100);
    }
    std::array<Track*, kChorusCount> choruses{};
    for (int i = 0; i < kChorusCount; ++i) {
        choruses[i] = &song.AddTrack(Unit::ModulatedDelay);
        choruses[i]
            ->Set(0, Chorus::Rate, static_cast<uint8_t>(10 + i * 9))
            .Set(0, Chorus::Depth, static_cast<uint8_t>(40 + i * 15))
            .Set(0, Chorus::MixMode, static_cast<uint8_t>(i % 5));
    }
    Track& equalizer = song.AddTrack(Unit::Equalizer);
    equalizer.Set(0, Eq::LowGain, 134).Set(0, Eq::BandGain, 126).Set(0, Eq::HighGain, 131);
    equalizer.Set(0, Eq::LowCutoff, 60).Set(0, Eq::LowResonance, 40);
    equalizer.Set(0, Eq::BandCutoff, 12).Set(0, Eq::BandResonance, 80);
    equalizer.Set(0, Eq::HighCutoff, 60).Set(0, Eq::HighResonance, 40);

    // Generators feed distortions, filters, echoes and choruses. Every effect track reaches the
    // equalizer, either directly or, for distortions, through a filter, and the equalizer feeds
    // the master, so ProcessingOrder finds no cycle.
    const int eq = equalizer.Index();
    song.AddSend(eq, Song::kMaster, 200);
    for (Track* delay : delays) {
        song.AddSend(delay->Index(), eq, 60);
    }
    for (Track* chorus : choruses) {
        song.AddSend(chorus->Index(), eq, 50);
    }
    for (Track* filter : filters) {
        song.AddSend(filter->Index(), eq, 90);
    }
    for (int i = 0; i < kDistortionCount; ++i) {
        // Distortion i feeds filter i, so filters 0 to 19 each come after a distortion in the
        // processing order.
        song.AddSend(distortions[i]->Index(), filters[i]->Index(), 110);
    }
    // Every generator feeds one distortion or filter; some also an echo or a chorus.
    for (int i = 0; i < kPolyCount; ++i) {
        // Polys 0 to 19 go to the distortion with the same number, and polys 20 to 30 go straight
        // to filters 20 to 30. For example, poly 0 (index 1) reaches distortion 42, then filter
        // 62, the equalizer 119, and the master.
        const int target = i < kDistortionCount ? distortions[i]->Index() : filters[i]->Index();
        song.AddSend(polys[i]->Index(), target, 140);
    }
    song.AddSend(monos[0]->Index(), filters[31]->Index(), 200);
    song.AddSend(monos[1]->Index(), delays[10]->Index(), 120);
    for (int i = 0; i < kDrumCount; ++i) {
        song.AddSend(drums[i]->Index(), eq, 150);
    }
    // Polys 0 to 6 also feed delays 0 to 6. Below, polys 7 to 17 feed the eleven choruses, and
    // drums 0 to 2 feed delays 11 to 13.
    for (int i = 0; i < 7; ++i) {
        song.AddSend(polys[i]->Index(), delays[i]->Index(), 80);
    }
    for (int i = 0; i < kChorusCount; ++i) {
        song.AddSend(polys[7 + i]->Index(), choruses[i]->Index(), 70);
    }
    for (int i = 0; i < 3; ++i) {
        song.AddSend(drums[i]->Index(), delays[11 + i]->Index(), 60);
    }
    return song.Write();
}

} // namespace lantern::authoring
