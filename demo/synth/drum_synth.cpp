// The drum instrument's triggers and per-sample parts; pitch envelopes run every 8 samples.
#include "demo/synth/drum_synth.h"

namespace lantern::synth {

namespace {
// Turns a trigger byte into an amplitude at 1/255 per step, so byte 255 gives 1.0 and byte 51
// gives 0.2.
constexpr float kVelocity = 0.00392156862745098f;
// Turns a pitch byte into the oscillator's pitch value: byte 20 gives 430 and byte 40 gives 860.
constexpr float kPitchStep = 21.5f;
// Phase advance per sample for each unit of pitch: a pitch of 430 moves the phase by about
// 0.004875 per sample.
constexpr float kPhasePerHertz = 1.1337868480725624e-05f;
} // namespace

DrumSynth::DrumSynth(const TrackRecord& record, SynthTables& tables)
    : Unit(record, kParameterCount), m_tables(tables) {}

// A nonzero trigger byte restarts only its own part and is then set to 0. The next Render
// therefore fires it again only after the byte is set nonzero once more, and the three parts never
// reset each other.
void DrumSynth::FireTriggers() {
    auto& p = m_parameters;
    State& d = m_state;
    if (p[kToneTrigger] != 0) {
        d.toneAmplitude = p[kToneTrigger] * kVelocity;
        d.pitchEnvPhase = d.toneEnvPhase = d.tonePhase = 0.0f;
        d.pitchEnvIncrement = TimeByteIncrement(p[kPitchEnvTime]);
        d.toneEnvIncrement = TimeByteIncrement(p[kToneEnvTime]);
        p[kToneTrigger] = 0;
    }
    if (p[kMixedTrigger] != 0) {
        d.mixedAmplitude = p[kMixedTrigger] * kVelocity;
        d.mixedPitchEnvPhase = d.mixedEnvPhase = d.mixedPhase = 0.0f;
        // The share is byte/256, so it tops out at 255/256 and the noise part in Render always
        // keeps at least 1/256 of its weight.
        d.mixedShare = p[kMixedSineShare] * 0.00390625f;
        d.mixedPitchEnvIncrement = TimeByteIncrement(p[kMixedPitchEnvTime]);
        d.mixedEnvIncrement = TimeByteIncrement(p[kMixedEnvTime]);
        p[kMixedTrigger] = 0;
    }
    if (p[kNoiseTrigger] != 0) {
        d.noiseAmplitude = p[kNoiseTrigger] * kVelocity;
        d.noiseEnvPhase = 0.0f;
        d.noiseEnvIncrement = TimeByteIncrement(p[kNoiseEnvTime]);
        p[kNoiseTrigger] = 0;
    }
}

// Triggers fire once, before the loop, so a trigger takes effect from the block's first frame.
bool DrumSynth::Render(float* buffer, int frames, float gain) {
    FireTriggers();
    // A local copy keeps the state in registers (the buffer could alias the members).
    State d = m_state;
    const auto& p = m_parameters;
    const auto& sine = m_tables.wavetables[kSine];
    const float p0 = p[kToneP0] * kPitchStep;
    const float p1 = p[kToneP1] * kPitchStep;
    const float p3 = p[kMixedP3] * kPitchStep;
    // Shape bytes are scaled by 256 for DecayCurve: byte 255 gives 65280.
    const uint32_t pitchShape = p[kPitchEnvShape] * 256u;
    const uint32_t toneShape = p[kToneEnvShape] * 256u;
    const uint32_t mixedPitchShape = p[kMixedPitchEnvShape] * 256u;
    const uint32_t mixedShape = p[kMixedEnvShape] * 256u;
    const uint32_t noiseShape = p[kNoiseEnvShape] * 256u;
    float tonePitch = 0.0f;
    float mixedPitch = 0.0f;
    bool computed = false;
    for (int i = 0; i < frames; ++i) {
        // The pitch sweep is sampled on frames 0, 8, 16 and so on, counted from the block start,
        // so every block recomputes it on its first frame. The envelope phases below still advance
        // on every frame.
        if (i % 8 == 0) {
            tonePitch = p1 + (p1 - p0) * DecayCurve(m_tables, d.pitchEnvPhase, pitchShape);
            mixedPitch = p3 * DecayCurve(m_tables, d.mixedPitchEnvPhase, mixedPitchShape);
        }
        float tone = 0.0f;
        // A part sounds only while its envelope phase is at most 1. After that it adds 0 and no
        // longer counts toward the return value.
        if (d.toneEnvPhase <= 1.0f) {
            tone = WaveLookup(d.tonePhase, sine) * DecayCurve(m_tables, d.toneEnvPhase, toneShape) *
                   d.toneAmplitude;
            computed = true;
        }
        float noise = 0.0f;
        if (d.noiseEnvPhase <= 1.0f) {
            noise = (m_tables.NextNoise() - 0.5f) * 2.0f *
                    DecayCurve(m_tables, d.noiseEnvPhase, noiseShape) * d.noiseAmplitude;
            computed = true;
        }
        float mixed = 0.0f;
        if (d.mixedEnvPhase <= 1.0f) {
            const float noisePart = (1.0f - d.mixedShare) * (m_tables.NextNoise() - 0.5f) * 2.0f;
            mixed = DecayCurve(m_tables, d.mixedEnvPhase, mixedShape) *
                    (noisePart + WaveLookup(d.mixedPhase, sine) * d.mixedShare) * d.mixedAmplitude;
            computed = true;
        }
        // The three parts are summed into one mono value, which is written to both channels of the
        // interleaved buffer.
        const float out = (mixed + noise + tone) * gain;
        buffer[2 * i] = out;
        buffer[2 * i + 1] = out;
        d.pitchEnvPhase += d.pitchEnvIncrement;
        d.toneEnvPhase += d.toneEnvIncrement;
        d.mixedPitchEnvPhase += d.mixedPitchEnvIncrement;
        d.mixedEnvPhase += d.mixedEnvIncrement;
        d.noiseEnvPhase += d.noiseEnvIncrement;
        d.tonePhase += tonePitch * kPhasePerHertz;
        d.mixedPhase += mixedPitch * kPhasePerHertz;
    }
    // Storing the copy back carries the phases and envelopes into the next block.
    m_state = d;
    // False only when every part's envelope was past 1 for the whole block; the buffer then holds
    // silence.
    return computed;
}

} // namespace lantern::synth
