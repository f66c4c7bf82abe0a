// The effects that shape a track's sound in place without memory of past samples beyond
// their filters: distortion, stereo filter and three-band equalizer.
#pragma once

#include "demo/synth/state_variable_filter.h"
#include "demo/synth/unit.h"

namespace lantern::synth {

// Keeps no state between blocks: each sample depends only on itself, the gain and the drive and
// clip bytes.
class Distortion : public Unit {
public:
    enum Byte : int { kDrive, kClip, kParameterCount };
    explicit Distortion(const TrackRecord& record) : Unit(record, kParameterCount) {}
    bool Render(float* buffer, int frames, float gain) override;
};

// Filters left and right with separate states. The mode byte is read on every block, while cutoff
// and resonance take effect through NextRow.
class StereoFilter : public Unit {
public:
    enum Byte : int { kMode, kCutoff, kResonance, kParameterCount };
    explicit StereoFilter(const TrackRecord& record) : Unit(record, kParameterCount) {}
    void NextRow() override;
    bool Render(float* buffer, int frames, float gain) override;

private:
    // m_right is never tuned on its own; it copies m_left's coefficients.
    StateVariableFilter m_left;
    StateVariableFilter m_right;
};

// Adds the low-, band- and high-pass outputs, each with its own gain, to the dry signal.
class Equalizer : public Unit {
public:
    enum Byte : int {
        kLowGain,
        kBandGain,
        kHighGain,
        kLowCutoff,
        kLowResonance,
        kBandCutoff,
        kBandResonance,
        kHighCutoff,
        kHighResonance,
        kParameterCount
    };
    explicit Equalizer(const TrackRecord& record) : Unit(record, kParameterCount) {}
    void NextRow() override;
    bool Render(float* buffer, int frames, float gain) override;

private:
    StateVariableFilter m_low;
    StateVariableFilter m_band;
    StateVariableFilter m_high;
};

} // namespace lantern::synth
