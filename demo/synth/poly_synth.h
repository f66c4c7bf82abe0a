// The polyphonic instrument: two oscillators, a filter with its own envelope and an
// attack-decay-sustain-release amplitude envelope, two voices per note column.
#pragma once

#include "demo/synth/state_variable_filter.h"
#include "demo/synth/tone_settings.h"
#include "demo/synth/unit.h"

#include <array>

namespace lantern::synth {

class PolySynth : public Unit {
public:
    enum Byte : int {
        kPitch,
        kWave1,
        kWave2,
        kLevel1,
        kLevel2,
        kDetune2,
        kAttack,
        kDecay,
        kSustainLevel,
        kSustainTime,
        kRelease,
        kFilterMode,
        kCutoff,
        kResonance,
        kFilterEnvTime,
        kFilterEnvShape,
        kFilterEnvDepth,
        kParameterCount
    };
    // Note byte 255 releases the column's voices; 0 means no new note.
    static constexpr uint8_t kNoteOff = 255;

    PolySynth(const TrackRecord& record, SynthTables& tables);

    void NextRow() override;
    bool Render(float* buffer, int frames, float gain) override;

    struct Voice {
        // Per-sample phase steps; rendering scales them by the pitch factor.
        float inc1 = 0.0f;
        float inc2 = 0.0f;
        double ph1 = 0.0;
        double ph2 = 0.0;
        float envelopePhase = 0.0f;
        // Each counter counts samples within its envelope stage. releaseCounter counts down, and a
        // nonzero value means the voice is releasing.
        int attackCounter = 0;
        int decayCounter = 0;
        int sustainCounter = 0;
        int releaseCounter = 0;
        // The last envelope level, held unchanged through the release.
        float level = 0.0f;
        // alive is set by a note-on and cleared when the release ends. active is set by NextRow on
        // a note-on, copied from alive after each rendered block, and decides which voices render.
        bool alive = false;
        bool active = false;
        StateVariableFilter filter;
    };
    // Read-only view of one voice; which is 0 for A and 1 for B.
    const Voice& VoiceAt(int column, int which) const { return m_columns[column].voices[which]; }

private:
    struct Column {
        std::array<Voice, 2> voices; // A, B
        // Holds 0 for nothing pending, a note to start on the next row, or kNoteOff, which stays
        // until a note replaces it.
        uint8_t pendingNote = 0;
    };
    // The parameters as a voice reads them at the start of its block.
    struct Live {
        ToneSettings tone;
        float sustainLevel;
        double pitchFactor;
        int attack, decay, sustainTime, release;
        uint32_t shape;
    };

    void NoteOn(Voice& voice, uint8_t note) const;
    void NoteOff(Voice& voice) const;
    Live ReadLive() const;
    void RenderVoice(Voice& voice, const Live& live, float* buffer, int frames, float gain) const;
    template <int Mode>
    void RenderVoiceAs(Voice& voice, const Live& live, float* buffer, int frames, float gain) const;

    SynthTables& m_tables;
    // One entry per note column, sized from the track record.
    std::vector<Column> m_columns;
};

} // namespace lantern::synth
