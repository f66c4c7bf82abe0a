#include "clock/player/fft256.h"

#include <cmath>
#include <mutex>
#include <numbers>

namespace horavox {

namespace {
// FFTW's planner is not thread-safe; plan executions are.
std::mutex g_plannerMutex;
} // namespace

Fft256::Fft256() : m_in(fftwf_alloc_real(kSize)), m_out(fftwf_alloc_complex(kSize / 2 + 1)) {
    {
        const std::lock_guard lock(g_plannerMutex);
        m_plan = fftwf_plan_dft_r2c_1d(kSize, m_in, m_out, FFTW_ESTIMATE);
    }
    // The periodic Hann window, whose coefficients add up to kSize / 2.
    for (int n = 0; n < kSize; ++n) {
        m_window[n] = 0.5f * (1.0f - std::cos(2.0f * std::numbers::pi_v<float> * n / kSize));
    }
}

Fft256::~Fft256() {
    {
        const std::lock_guard lock(g_plannerMutex);
        fftwf_destroy_plan(m_plan);
    }
    fftwf_free(m_out);
    fftwf_free(m_in);
}

void Fft256::Magnitudes(const float (&samples)[kSize], float (&magnitudes)[kBins]) {
    for (int n = 0; n < kSize; ++n) {
        m_in[n] = samples[n] * m_window[n];
    }
    fftwf_execute(m_plan);
    // A sine of amplitude A gives |X| = A × (window sum) / 2 = A × kSize / 4 on its bin.
    constexpr float kScale = 4.0f / kSize;
    for (int k = 0; k < kBins; ++k) {
        magnitudes[k] = std::hypot(m_out[k][0], m_out[k][1]) * kScale;
    }
}

} // namespace horavox
