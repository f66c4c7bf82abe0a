// The drum instrument: a sine tone with a pitch sweep, a noise burst and a mixed part of
// sine and noise, each fired by its own trigger byte.
#pragma once

#include "demo/synth/unit.h"

namespace lantern::synth {

class DrumSynth : public Unit {
public:
    enum Byte : int {
        kToneP0,
        kToneP1,
        kPitchEnvTime,
        kPitchEnvShape,
        kToneEnvTime,
        kToneEnvShape,
        kMixedP3,
        kMixedSineShare,
        kMixedPitchEnvTime,
        kMixedPitchEnvShape,
        kMixedEnvTime,
        kMixedEnvShape,
        kNoiseEnvTime,
        kNoiseEnvShape,
        kToneTrigger,
        kMixedTrigger,
        kNoiseTrigger,
        kParameterCount
    };

    DrumSynth(const TrackRecord& record, SynthTables& tables);

    bool Render(float* buffer, int frames, float gain) override;

private:
    void FireTriggers();

    SynthTables& m_tables;
    // Phases and envelopes are 32-bit floats; every trigger resets them.
    float m_toneAmplitude = 0, m_pitchEnvPhase = 0, m_toneEnvPhase = 0, m_tonePhase = 0;
    float m_pitchEnvIncrement = 0, m_toneEnvIncrement = 0;
    float m_mixedAmplitude = 0, m_mixedPitchEnvPhase = 0, m_mixedEnvPhase = 0, m_mixedPhase = 0;
    float m_mixedShare = 0, m_mixedPitchEnvIncrement = 0, m_mixedEnvIncrement = 0;
    float m_noiseAmplitude = 0, m_noiseEnvPhase = 0, m_noiseEnvIncrement = 0;
};

} // namespace lantern::synth
