// Voice allocation per column (A plays, B takes the next note while A releases) and the
// per-sample voice with its filter envelope and amplitude envelope.
#include "demo/synth/poly_synth.h"

#include <cmath>
#include <cstdint>
#include <cstring>

namespace lantern::synth {

PolySynth::PolySynth(const TrackRecord& record, SynthTables& tables)
    : Unit(record, kParameterCount), m_tables(tables), m_columns(record.columns) {}

// Note bytes follow the parameter bytes in the row, one per column; a 0 leaves that column's
// pending note untouched.
void PolySynth::NextRow() {
    if (const uint8_t* row = ApplyNextRow()) {
        for (size_t c = 0; c < m_columns.size(); ++c) {
            if (row[kParameterCount + c] != 0) {
                m_columns[c].pendingNote = row[kParameterCount + c];
            }
        }
    }
    for (Column& column : m_columns) {
        Voice& a = column.voices[0];
        Voice& b = column.voices[1];
        const uint8_t note = column.pendingNote;
        if (note == kNoteOff) {
            // The pending note-off stays: later rows repeat it for active voices only.
            for (Voice& voice : column.voices) {
                if (voice.active) {
                    // Repeating the note-off does no harm, because NoteOff leaves a running
                    // release alone.
                    NoteOff(voice);
                }
            }
            continue;
        }
        if (note == 0) {
            continue;
        }
        // With both voices free, the note goes to A. If A is active, A is released and B takes the
        // note, restarting B if it was still sounding. If only B is active, A takes the note and B
        // is released, so successive notes alternate between the two voices.
        if (!a.active && !b.active) {
            NoteOn(a, note);
            a.active = true;
        } else if (a.active) {
            NoteOff(a);
            NoteOn(b, note);
            b.active = true;
        } else {
            NoteOn(a, note);
            NoteOff(b);
            a.active = true;
        }
        // Clearing the note makes it start only once; a note-off is never cleared here.
        column.pendingNote = 0;
    }
}

void PolySynth::NoteOn(Voice& voice, uint8_t note) const {
    const float frequency = m_tables.noteTable[note];
    const float detune2 = static_cast<float>(
        std::pow(1.0594630943592953, (m_parameters[kDetune2] - 128) * 0.0078125));
    voice.inc1 = frequency * 1.1337868e-05f;
    voice.inc2 = frequency * detune2 * 1.1337868e-05f;
    voice.ph1 = voice.ph2 = 0.0;
    voice.envelopePhase = 0.0f;
    // Every envelope counter and the level restart at 0, so a reused voice begins a fresh attack.
    voice.attackCounter = voice.decayCounter = voice.sustainCounter = 0;
    voice.releaseCounter = 0;
    voice.level = 0.0f;
    voice.filter.ClearStates();
    // The renderer clears alive when the release ends; the caller sets active.
    voice.alive = true;
}

void PolySynth::NoteOff(Voice& voice) const {
    // Only the first note-off sets the release length, byte*441 samples; later note-offs let the
    // countdown continue.
    if (voice.releaseCounter == 0) {
        voice.releaseCounter = m_parameters[kRelease] * 441;
    }
}

PolySynth::Live PolySynth::ReadLive() const {
    const auto& p = m_parameters;
    Live live;
    static constexpr ToneBytes kTone{kWave1,     kWave2,         kLevel1,
                                     kLevel2,    kFilterMode,    kCutoff,
                                     kResonance, kFilterEnvTime, kFilterEnvDepth};
    live.tone = ReadToneSettings(p, kTone);
    // The sustain level is byte/256. pitchFactor rises one semitone for every 10 steps above 128,
    // so byte 138 gives about 1.0595.
    live.sustainLevel = p[kSustainLevel] * 0.00390625f;
    live.pitchFactor = std::pow(1.0594630943592953, (p[kPitch] - 128) * 0.1);
    // Times are counted in samples: attack, decay and release are byte*441 and sustain is
    // byte*4410, so attack byte 2 gives 882 samples.
    live.attack = p[kAttack] * 441;
    live.decay = p[kDecay] * 441;
    live.sustainTime = p[kSustainTime] * 4410;
    live.release = p[kRelease] * 441;
    // Byte 255 gives a shape of 65025.
    live.shape = p[kFilterEnvShape] * 255u;
    return live;
}

void PolySynth::RenderVoice(Voice& voice, const Live& live, float* buffer, int frames,
                            float gain) const {
    // The mode is dispatched once per block, so the per-sample loop is compiled for a single
    // filter mode.
    WithFilterMode(live.tone.mode,
                   [&]<int Mode>() { RenderVoiceAs<Mode>(voice, live, buffer, frames, gain); });
}

template <int Mode>
void PolySynth::RenderVoiceAs(Voice& voice, const Live& live, float* buffer, int frames,
                              float gain) const {
    // Works on a local copy so the state stays in registers (the buffer could alias it).
    Voice v = voice;
    const auto& wave1 = m_tables.wavetables[live.tone.wave1];
    const auto& wave2 = m_tables.wavetables[live.tone.wave2];
    const double step1 = v.inc1 * live.pitchFactor;
    const double step2 = v.inc2 * live.pitchFactor;
    // The filter envelope moves the cutoff only when it reaches the next of the curve's 2048
    // steps (step 2048: the envelope is over), so the coefficients are set only then.
    uint32_t lastStep = UINT32_MAX;
    for (int i = 0; i < frames; ++i) {
        const float s = (WaveLookup(v.ph1, wave1) * live.tone.level1 +
                         WaveLookup(v.ph2, wave2) * live.tone.level2) *
                        0.5f * gain;
        if constexpr (Mode != kFilterOff) {
            const float e = v.envelopePhase;
            const uint32_t step = e < 1.0f ? static_cast<uint32_t>(e * kWaveSize) : kWaveSize;
            if (step != lastStep) {
                lastStep = step;
                const float sweep =
                    step < kWaveSize ? DecayCurve(m_tables, e, live.shape) * live.tone.depth : 0.0f;
                v.filter.SetCoefficients(live.tone.baseCutoff + sweep, live.tone.resonance);
            }
        }
        float y = v.filter.Process<Mode>(s);
        if (v.releaseCounter > 0) {
            // A release byte changed to 0 mid-release ends the release instead of dividing by 0.
            const float remaining =
                live.release > 0 ? static_cast<float>(v.releaseCounter) / live.release : 0.0f;
            // The level stays frozen during release, so the fade is linear from the level held
            // when release began: with a release of 882 and a level of 0.6, 441 remaining samples
            // give 0.3.
            y = y * remaining * v.level;
            if (--v.releaseCounter == 0) {
                v.alive = false;
                // The break leaves the rest of the block as it was (Render zeroed it), and the
                // voice is dropped after this block.
                break;
            }
        } else {
            if (v.attackCounter < live.attack) {
                // Attack ramps from 0 toward 1: counter 441 of 882 gives 0.5. An attack of 0 skips
                // this stage.
                v.level = static_cast<float>(v.attackCounter) / live.attack;
                ++v.attackCounter;
            } else if (v.decayCounter < live.decay) {
                // Decay falls linearly from 1 down to the sustain level.
                v.level =
                    live.sustainLevel + (1.0f - static_cast<float>(v.decayCounter) / live.decay) *
                                            (1.0f - live.sustainLevel);
                ++v.decayCounter;
            } else if (v.sustainCounter <= live.sustainTime) {
                v.level = live.sustainLevel;
                ++v.sustainCounter;
            } else {
                v.level = live.sustainLevel;
                // Release starts on its own once the sustain time runs out, with no note-off
                // needed.
                v.releaseCounter = live.release;
            }
            y *= v.level;
        }
        // Voices add into the buffer, which Render cleared beforehand.
        buffer[2 * i] += y;
        buffer[2 * i + 1] += y;
        v.envelopePhase += live.tone.envelopeIncrement;
        v.ph1 += step1;
        v.ph2 += step2;
    }
    // Copying back keeps the voice's progress for the next block.
    voice = v;
}

bool PolySynth::Render(float* buffer, int frames, float gain) {
    // The buffer is cleared once, so every voice can add into it and a block with no voices comes
    // out silent.
    std::memset(buffer, 0, sizeof(float) * 2 * frames);
    const Live live = ReadLive();
    bool produced = false;
    for (Column& column : m_columns) {
        for (Voice& voice : column.voices) {
            if (voice.active) {
                RenderVoice(voice, live, buffer, frames, gain);
                produced = true;
            }
            // A voice whose release has ended becomes inactive here, so a later row can reuse it.
            voice.active = voice.alive;
        }
    }
    // True when any voice was active at the start of the block.
    return produced;
}

} // namespace lantern::synth
