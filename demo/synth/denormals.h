// Keeps denormal floats out of the render loop: while alive, the thread's SSE unit flushes
// denormal results and inputs to zero.
#pragma once

#if defined(__SSE__)
#include <xmmintrin.h>
#endif

namespace lantern::synth {

class ScopedFlushDenormals {
public:
#if defined(__SSE__)
    // Flush-to-zero (bit 15) and denormals-are-zero (bit 6).
    ScopedFlushDenormals() : m_saved(_mm_getcsr()) {
        _mm_setcsr(m_saved | 0x8040u);
    }
    ~ScopedFlushDenormals() {
        _mm_setcsr(m_saved);
    }

private:
    unsigned int m_saved;
#else
    ScopedFlushDenormals() = default;
#endif
public:
    ScopedFlushDenormals(const ScopedFlushDenormals&) = delete;
    ScopedFlushDenormals& operator=(const ScopedFlushDenormals&) = delete;
};

} // namespace lantern::synth
