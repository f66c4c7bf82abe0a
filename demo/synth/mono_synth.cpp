// The monophonic instrument's note handling and per-sample voice.
#include "demo/synth/mono_synth.h"

#include <algorithm>
#include <cmath>

namespace lantern::synth {

MonoSynth::MonoSynth(const TrackRecord& record, SynthTables& tables)
    : Unit(record, kNote), m_tables(tables) {
    m_parameters[kWave1] = kSaw;
}

void MonoSynth::NextRow() {
    if (const uint8_t* row = ApplyNextRow()) {
        // Here 255 is a note-off, not "keep"; 0 leaves the pending note alone.
        if (row[kNote] != 0) {
            m_pendingNote = row[kNote];
        }
    }
}

void MonoSynth::StartFadeCopy() {
    m_fading = m_main;
    m_fading.fadeOut = kFadeOutSamples;
}

void MonoSynth::TakeNote(uint8_t note) {
    const float frequency = m_tables.noteTable[note];
    const float detune2 = static_cast<float>(
        std::pow(1.0594630943592953, (m_parameters[kDetune2] - 128) * 0.0078125));
    m_main.inc1 = frequency * 1.1337868e-05f;
    m_main.inc2 = frequency * detune2 * 1.1337868e-05f;
    m_main.ph1 = m_main.ph2 = 0.0;
    m_main.envelopePhase = 0.0f;
    m_main.fadeIn = 0;
    m_main.fadeOut = 0;
    m_main.filter.ClearStates();
    m_main.on = true;
}

void MonoSynth::RefreshLiveValues() {
    const auto& p = m_parameters;
    m_main.wave1 = p[kWave1];
    m_main.wave2 = p[kWave2];
    m_main.mode = p[kFilterMode];
    m_main.level1 = p[kLevel1] * 0.003921569f;
    m_main.level2 = p[kLevel2] * 0.003921569f;
    m_main.envelopeIncrement = TimeByteIncrement(p[kFilterEnvTime]);
    m_main.baseCutoff = p[kCutoff] * 86.47059f;
    m_main.resonance = p[kResonance] * 0.00390625f;
    m_main.depth = p[kFilterEnvDepth] * 100.0f;
}

float MonoSynth::RenderSample(Voice& v, float gain) const {
    float s = (WaveLookup(v.ph1, m_tables.wavetables[v.wave1]) * v.level1 +
               WaveLookup(v.ph2, m_tables.wavetables[v.wave2]) * v.level2) *
              0.5f * gain;
    if (v.fadeOut > 0) {
        s = s * v.fadeOut * 0.0016666667f;
        --v.fadeOut;
    }
    if (v.fadeIn < kFadeInSamples) {
        s = s * v.fadeIn * 0.016666668f;
        ++v.fadeIn;
    }
    if (v.mode != kFilterOff) {
        const float e = v.envelopePhase;
        const float sweep = e > 1.0f ? 0.0f : DecayCurve(m_tables, e, 65535) * v.depth;
        v.filter.SetCoefficients(std::min(v.baseCutoff + sweep, 22050.0f), v.resonance);
    }
    const float y = v.filter.Process(s, v.mode);
    v.envelopePhase += v.envelopeIncrement;
    v.ph1 += v.inc1;
    v.ph2 += v.inc2;
    return y;
}

bool MonoSynth::Render(float* buffer, int frames, float gain) {
    if (m_pendingNote == kNoteOff) {
        StartFadeCopy();
        m_main.on = false;
        m_pendingNote = 0;
    } else if (m_pendingNote != 0) {
        StartFadeCopy();
        TakeNote(m_pendingNote);
        m_pendingNote = 0;
    }
    RefreshLiveValues();
    for (int i = 0; i < frames; ++i) {
        float out = 0.0f;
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
