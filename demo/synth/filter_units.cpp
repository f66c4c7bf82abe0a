// Distortion, stereo filter and equalizer.
#include "demo/synth/filter_units.h"

#include <algorithm>

namespace lantern::synth {

// Divides by gain before clipping and multiplies by gain after, so the clip level applies to the
// signal as it was before the track gain. Drive runs from 1 to 11 and the limit is byte/255. With
// drive byte 51 (3.0) and clip byte 128 (about 0.502), a sample of 0.3 at gain 1 becomes 0.9 and
// is clamped to 0.502.
bool Distortion::Render(float* buffer, int frames, float gain) {
    const float drive = static_cast<float>(m_parameters[kDrive] * 0.0392156862745098 + 1.0);
    const float limit = m_parameters[kClip] * 0.003921569f;
    for (int i = 0; i < 2 * frames; ++i) {
        const float v = std::clamp(drive * (buffer[i] / gain), -limit, limit);
        buffer[i] = gain * v;
    }
    return true;
}

// Coefficients are recomputed only when this row sets the cutoff or resonance byte. Cutoff maps
// linearly, so byte 255 gives 44100; resonance is byte/255.
void StereoFilter::NextRow() {
    const uint8_t* row = ApplyNextRow();
    if (row != nullptr && (row[kCutoff] != kKeep || row[kResonance] != kKeep)) {
        m_left.SetCoefficients(static_cast<float>(m_parameters[kCutoff] * 172.94117647058823),
                               static_cast<float>(m_parameters[kResonance] * 0.00392156862745098));
        // Both channels share the same coefficients but keep separate filter states.
        m_right.CopyCoefficientsFrom(m_left);
    }
}

bool StereoFilter::Render(float* buffer, int frames, float) {
    // Local copies keep the filter states in registers: the buffer could alias the members.
    StateVariableFilter left = m_left;
    StateVariableFilter right = m_right;
    // WithFilterMode turns the mode byte into the template Mode, so the mode is chosen once per
    // block rather than once per sample.
    WithFilterMode(m_parameters[kMode], [&]<int Mode>() {
        for (int i = 0; i < frames; ++i) {
            buffer[2 * i] = left.Process<Mode>(buffer[2 * i]);
            buffer[2 * i + 1] = right.Process<Mode>(buffer[2 * i + 1]);
        }
    });
    // Copying back carries the filter memory into the next block.
    m_left = left;
    m_right = right;
    return true;
}

void Equalizer::NextRow() {
    const uint8_t* row = ApplyNextRow();
    if (row == nullptr) {
        return;
    }
    const auto& p = m_parameters;
    // Each band is retuned only when this row sets its own cutoff or resonance byte. The low
    // cutoff is byte*2, at most 510; the other two bands use the stereo filter's scale.
    if (row[kLowCutoff] != kKeep || row[kLowResonance] != kKeep) {
        m_low.SetCoefficients(p[kLowCutoff] * 2.0f, p[kLowResonance] * 0.003921569f);
    }
    if (row[kBandCutoff] != kKeep || row[kBandResonance] != kKeep) {
        m_band.SetCoefficients(p[kBandCutoff] * 172.94118f, p[kBandResonance] * 0.003921569f);
    }
    if (row[kHighCutoff] != kKeep || row[kHighResonance] != kKeep) {
        m_high.SetCoefficients(p[kHighCutoff] * 172.94118f, p[kHighResonance] * 0.003921569f);
    }
}

bool Equalizer::Render(float* buffer, int frames, float) {
    // Maps byte 128 to 0, byte 255 to 20.0 and byte 0 to about -20.16.
    const auto bandGain = [this](int byte) { return (m_parameters[byte] - 128) * 0.15748031f; };
    const float lowGain = bandGain(kLowGain);
    const float midGain = bandGain(kBandGain);
    const float highGain = bandGain(kHighGain);
    StateVariableFilter lowFilter = m_low;
    StateVariableFilter bandFilter = m_band;
    StateVariableFilter highFilter = m_high;
    // Left and right alternate through the same three filters, as one sequence.
    for (int i = 0; i < 2 * frames; ++i) {
        const float x = buffer[i];
        const float low = lowFilter.Process<kLowPass>(x);
        const float band = bandFilter.Process<kBandPass>(x);
        const float high = highFilter.Process<kHighPass>(x);
        // The filtered bands are added onto the dry sample, so with all three gain bytes at 128
        // the signal passes unchanged.
        buffer[i] = x + lowGain * low + midGain * band + highGain * high;
    }
    m_low = lowFilter;
    m_band = bandFilter;
    m_high = highFilter;
    return true;
}

} // namespace lantern::synth
