/*
 * Linear stereo resampling that keeps the last source frame and a fractional phase between calls,
 * so chunks join without gaps.
 */
#include "clock/player/linear_resampler.h"

#include <algorithm>

namespace horavox {

int64_t LinearResampler::Process(const float* in, int64_t frames, float* out) {
    // Equal rates copy straight through without touching the phase or the primed frame.
    if (m_step == 1.0) {
        std::copy(in, in + 2 * frames, out);
        return frames;
    }
    int64_t produced = 0;
    for (int64_t i = 0; i < frames; ++i) {
        const float left = in[2 * i];
        const float right = in[2 * i + 1];
        // After a reset, the first frame only primes the interpolation and yields no output.
        if (!m_primed) {
            m_last[0] = left;
            m_last[1] = right;
            m_primed = true;
            continue;
        }
        // Every target frame between the previous source frame and this one.
        while (m_phase < 1.0) {
            const auto t = static_cast<float>(m_phase);
            out[2 * produced] = m_last[0] + (left - m_last[0]) * t;
            out[2 * produced + 1] = m_last[1] + (right - m_last[1]) * t;
            ++produced;
            m_phase += m_step;
        }
        // Carries the leftover fraction into the next interval: at step 0.5 the phases are 0 and
        // 0.5, then 1.0 becomes 0.
        m_phase -= 1.0;
        m_last[0] = left;
        m_last[1] = right;
    }
    return produced;
}

} // namespace horavox
