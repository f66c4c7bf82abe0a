// The effects with a memory of 88200 samples: the stereo echo and the modulated delay.
#pragma once

#include "demo/synth/unit.h"

#include <vector>

namespace lantern::synth {

// Two seconds at the 44100 Hz that the ring device opens with.
constexpr int kDelayRingFrames = 88200;

class StereoDelay : public Unit {
public:
    // Indices into m_parameters; the unused pair keeps feedback at 8 and 9, and kParameterCount
    // (10) is the count passed to Unit.
    enum Byte : int {
        kDryLeft,
        kDryRight,
        kWetLeft,
        kWetRight,
        kDelayLeft,
        kDelayRight,
        kUnused6,
        kUnused7,
        kFeedbackLeft,
        kFeedbackRight,
        kParameterCount
    };
    explicit StereoDelay(const TrackRecord& record);
    bool Render(float* buffer, int frames, float gain) override;

private:
    struct Channel {
        std::vector<float> ring;
        // The read-and-write position in ring, carried across Render calls.
        int index = 0;
    };
    void RenderChannel(Channel& channel, float* samples, int frames, int dryByte, int wetByte,
                       int delayByte, int feedbackByte);

    Channel m_left;
    Channel m_right;
};

class ModulatedDelay : public Unit {
public:
    enum Byte : int { kRate, kDepth, kMixMode, kParameterCount };
    explicit ModulatedDelay(const TrackRecord& record);
    bool Render(float* buffer, int frames, float gain) override;

private:
    std::vector<float> m_ring;
    int m_writeIndex = 0;
    // Counts frames since construction and sets the sine's phase, so the sweep continues across
    // blocks.
    int64_t m_sampleCounter = 0;
};

} // namespace lantern::synth
