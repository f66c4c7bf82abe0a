// The spectrum of 256 samples: a Hann window and a real FFT (FFTW) giving 128 magnitudes.
#pragma once

#include <fftw3.h>

namespace horavox {

class Fft256 {
public:
    static constexpr int kSize = 256;
    static constexpr int kBins = 128;

    Fft256();
    ~Fft256();
    Fft256(const Fft256&) = delete;
    Fft256& operator=(const Fft256&) = delete;

    // Magnitudes of bins 0..127 (bin k is k × rate / 256 Hz); a full-scale sine centred on a
    // bin reads about 1 there. Not safe to call from two threads at once.
    void Magnitudes(const float (&samples)[kSize], float (&magnitudes)[kBins]);

private:
    float* m_in;
    fftwf_complex* m_out;
    fftwf_plan m_plan;
    float m_window[kSize];
};

} // namespace horavox
