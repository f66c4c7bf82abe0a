// The monophonic instrument's note handling and per-sample voice.
#include "demo/synth/mono_synth.h"

#include <algorithm>
#include <cmath>

namespace lantern::synth {

// Passes kNote rather than kParameterCount to Unit, and starts the first oscillator on the saw
// wave.
MonoSynth::MonoSynth(const TrackRecord& record, SynthTables& tables)
    : Unit(record, kNote), m_tables(tables) {
    m_parameters[kWave1] = kSaw;
}

// The note byte is only staged here; Render acts on it at the start of the next block.
void MonoSynth::NextRow() {
    if (const uint8_t* row = ApplyNextRow()) {
        // Here 255 is a note-off, not "keep"; 0 leaves the pending note alone.
        if (row[kNote] != 0) {
            m_pendingNote = row[kNote];
        }
    }
}

// The fading copy keeps the old voice's phases, tone and filter state, and fades out over
// kFadeOutSamples from wherever the old sound stood.
void MonoSynth::StartFadeCopy() {
    m_fading = m_main;
    m_fading.fadeOut = kFadeOutSamples;
}

void MonoSynth::TakeNote(uint8_t note) {
    const float frequency = m_tables.noteTable[note];
    // Raises the semitone ratio to the power (byte - 128)/128, so byte 128 leaves the second
    // oscillator in tune and byte 0 puts it one semitone low.
    const float detune2 = static_cast<float>(
        std::pow(1.0594630943592953, (m_parameters[kDetune2] - 128) * 0.0078125));
    m_main.inc1 = frequency * 1.1337868e-05f;
    m_main.inc2 = frequency * detune2 * 1.1337868e-05f;
    m_main.ph1 = m_main.ph2 = 0.0;
    m_main.envelopePhase = 0.0f;
    // Resetting fadeIn to 0 makes the new note rise over kFadeInSamples instead of starting
    // abruptly.
    m_main.fadeIn = 0;
    m_main.fadeOut = 0;
    m_main.filter.ClearStates();
    m_main.on = true;
}

void MonoSynth::RefreshLiveValues() {
    static constexpr ToneBytes kTone{kWave1,     kWave2,         kLevel1,
                                     kLevel2,    kFilterMode,    kCutoff,
                                     kResonance, kFilterEnvTime, kFilterEnvDepth};
    m_main.tone = ReadToneSettings(m_parameters, kTone);
}

float MonoSynth::RenderSample(Voice& v, float gain) const {
    float s = (WaveLookup(v.ph1, m_tables.wavetables[v.tone.wave1]) * v.tone.level1 +
               WaveLookup(v.ph2, m_tables.wavetables[v.tone.wave2]) * v.tone.level2) *
              0.5f * gain;
    // The fade factors are fadeOut/600 and fadeIn/60, so a fadeOut of 300 halves the sample.
    if (v.fadeOut > 0) {
        s = s * v.fadeOut * 0.0016666667f;
        --v.fadeOut;
    }
    if (v.fadeIn < kFadeInSamples) {
        s = s * v.fadeIn * 0.016666668f;
        ++v.fadeIn;
    }
    if (v.tone.mode != kFilterOff) {
        const float e = v.envelopePhase;
        // Until the envelope passes 1, the sweep adds depth times the fixed-shape curve to the
        // base cutoff; the total is capped at 22050.
        const float sweep = e > 1.0f ? 0.0f : DecayCurve(m_tables, e, 65535) * v.tone.depth;
        v.filter.SetCoefficients(std::min(v.tone.baseCutoff + sweep, 22050.0f), v.tone.resonance);
    }
    const float y = v.filter.Process(s, v.tone.mode);
    v.envelopePhase += v.tone.envelopeIncrement;
    v.ph1 += v.inc1;
    v.ph2 += v.inc2;
    return y;
}

bool MonoSynth::Render(float* buffer, int frames, float gain) {
    // m_pendingNote starts as kNoteOff, so the first block copies the silent main voice into the
    // fading slot, where it stays unheard because it is off.
    if (m_pendingNote == kNoteOff) {
        StartFadeCopy();
        m_main.on = false;
        m_pendingNote = 0;
    } else if (m_pendingNote != 0) {
        StartFadeCopy();
        TakeNote(m_pendingNote);
        m_pendingNote = 0;
    }
    // Tone bytes are reread on every block, so changes reach the sounding main voice, while the
    // fading copy keeps the tone it had when it was copied.
    RefreshLiveValues();
    for (int i = 0; i < frames; ++i) {
        float out = 0.0f;
        // The fading copy falls silent once its fadeOut count reaches 0.
        if (m_fading.on && m_fading.fadeOut != 0) {
            out += RenderSample(m_fading, gain);
        }
        if (m_main.on) {
            out += RenderSample(m_main, gain);
        }
        buffer[2 * i] = out;
        buffer[2 * i + 1] = out;
    }
    return true;
}

} // namespace lantern::synth
