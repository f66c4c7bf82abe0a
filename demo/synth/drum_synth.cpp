// The drum instrument's triggers and per-sample parts; pitch envelopes run every 8 samples.
#include "demo/synth/drum_synth.h"

namespace lantern::synth {

namespace {
constexpr float kVelocity = 0.00392156862745098f;
constexpr float kPitchStep = 21.5f;
constexpr float kPhasePerHertz = 1.1337868480725624e-05f;
} // namespace

DrumSynth::DrumSynth(const TrackRecord& record, SynthTables& tables)
    : Unit(record, kParameterCount), m_tables(tables) {}

void DrumSynth::FireTriggers() {
    auto& p = m_parameters;
    if (p[kToneTrigger] != 0) {
        m_toneAmplitude = p[kToneTrigger] * kVelocity;
        m_pitchEnvPhase = m_toneEnvPhase = m_tonePhase = 0.0f;
        m_pitchEnvIncrement = TimeByteIncrement(p[kPitchEnvTime]);
        m_toneEnvIncrement = TimeByteIncrement(p[kToneEnvTime]);
        p[kToneTrigger] = 0;
    }
    if (p[kMixedTrigger] != 0) {
        m_mixedAmplitude = p[kMixedTrigger] * kVelocity;
        m_mixedPitchEnvPhase = m_mixedEnvPhase = m_mixedPhase = 0.0f;
        m_mixedShare = p[kMixedSineShare] * 0.00390625f;
        m_mixedPitchEnvIncrement = TimeByteIncrement(p[kMixedPitchEnvTime]);
        m_mixedEnvIncrement = TimeByteIncrement(p[kMixedEnvTime]);
        p[kMixedTrigger] = 0;
    }
    if (p[kNoiseTrigger] != 0) {
        m_noiseAmplitude = p[kNoiseTrigger] * kVelocity;
        m_noiseEnvPhase = 0.0f;
        m_noiseEnvIncrement = TimeByteIncrement(p[kNoiseEnvTime]);
        p[kNoiseTrigger] = 0;
    }
}

bool DrumSynth::Render(float* buffer, int frames, float gain) {
    FireTriggers();
    const auto& p = m_parameters;
    const auto& sine = m_tables.wavetables[kSine];
    const float p0 = p[kToneP0] * kPitchStep;
    const float p1 = p[kToneP1] * kPitchStep;
    const float p3 = p[kMixedP3] * kPitchStep;
    const uint32_t pitchShape = p[kPitchEnvShape] * 256u;
    const uint32_t toneShape = p[kToneEnvShape] * 256u;
    const uint32_t mixedPitchShape = p[kMixedPitchEnvShape] * 256u;
    const uint32_t mixedShape = p[kMixedEnvShape] * 256u;
    const uint32_t noiseShape = p[kNoiseEnvShape] * 256u;
    float tonePitch = 0.0f;
    float mixedPitch = 0.0f;
    bool computed = false;
    for (int i = 0; i < frames; ++i) {
        if (i % 8 == 0) {
            tonePitch = p1 + (p1 - p0) * DecayCurve(m_tables, m_pitchEnvPhase, pitchShape);
            mixedPitch = p3 * DecayCurve(m_tables, m_mixedPitchEnvPhase, mixedPitchShape);
        }
        float tone = 0.0f;
        if (m_toneEnvPhase <= 1.0f) {
            tone = WaveLookup(m_tonePhase, sine) * DecayCurve(m_tables, m_toneEnvPhase, toneShape) *
                   m_toneAmplitude;
            computed = true;
        }
        float noise = 0.0f;
        if (m_noiseEnvPhase <= 1.0f) {
            noise = (m_tables.NextNoise() - 0.5f) * 2.0f *
                    DecayCurve(m_tables, m_noiseEnvPhase, noiseShape) * m_noiseAmplitude;
            computed = true;
        }
        float mixed = 0.0f;
        if (m_mixedEnvPhase <= 1.0f) {
            const float noisePart = (1.0f - m_mixedShare) * (m_tables.NextNoise() - 0.5f) * 2.0f;
            mixed = DecayCurve(m_tables, m_mixedEnvPhase, mixedShape) *
                    (noisePart + WaveLookup(m_mixedPhase, sine) * m_mixedShare) * m_mixedAmplitude;
            computed = true;
        }
        const float out = (mixed + noise + tone) * gain;
        buffer[2 * i] = out;
        buffer[2 * i + 1] = out;
        m_pitchEnvPhase += m_pitchEnvIncrement;
        m_toneEnvPhase += m_toneEnvIncrement;
        m_mixedPitchEnvPhase += m_mixedPitchEnvIncrement;
        m_mixedEnvPhase += m_mixedEnvIncrement;
        m_noiseEnvPhase += m_noiseEnvIncrement;
        m_tonePhase += tonePitch * kPhasePerHertz;
        m_mixedPhase += mixedPitch * kPhasePerHertz;
    }
    return computed;
}

} // namespace lantern::synth
