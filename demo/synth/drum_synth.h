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
    // Phases and envelopes are 32-bit floats; every trigger resets its part's.
    struct State {
        float toneAmplitude = 0, pitchEnvPhase = 0, toneEnvPhase = 0, tonePhase = 0;
        float pitchEnvIncrement = 0, toneEnvIncrement = 0;
        float mixedAmplitude = 0, mixedPitchEnvPhase = 0, mixedEnvPhase = 0, mixedPhase = 0;
        float mixedShare = 0, mixedPitchEnvIncrement = 0, mixedEnvIncrement = 0;
        float noiseAmplitude = 0, noiseEnvPhase = 0, noiseEnvIncrement = 0;
    };
    State m_state;
};

} // namespace lantern::synth
