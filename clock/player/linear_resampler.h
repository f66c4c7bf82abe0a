// Converts stereo frames from a file's sample rate to the device's by linear interpolation.
#pragma once

#include <cstdint>

namespace horavox {

class LinearResampler {
public:
    void SetRates(int sourceRate, int targetRate) {
        m_step = static_cast<double>(sourceRate) / targetRate;
    }
    // Source frames per target frame.
    double Step() const { return m_step; }
    // Forgets the frames seen so far, as after a seek.
    void Reset() {
        m_phase = 0.0;
        m_primed = false;
    }
    // Most target frames that `frames` source frames can give.
    int64_t MaxOutput(int64_t frames) const {
        return static_cast<int64_t>(static_cast<double>(frames) / m_step) + 2;
    }
    // Converts all `frames` stereo frames of `in` into `out` (room for MaxOutput(frames));
    // target frame k after a reset lies at source position k × Step().
    int64_t Process(const float* in, int64_t frames, float* out);

private:
    double m_step = 1.0;
    double m_phase = 0.0;
    float m_last[2] = {0.0f, 0.0f};
    bool m_primed = false;
};

} // namespace horavox
