// The two-pole state-variable filter that instruments and effects share.
#pragma once

#include <cmath>
#include <limits>

namespace lantern::synth {

enum FilterMode : int { kFilterOff = 0, kLowPass = 1, kHighPass = 2, kBandPass = 3, kNotch = 4 };

struct StateVariableFilter {
    float f = 0.0f;
    float q = 0.0f;
    float low = 0.0f;
    float high = 0.0f;
    float band = 0.0f;
    float notch = 0.0f;

    // Voices set the same coefficients sample after sample while their envelope stands on
    // one table step; remembering the last inputs spares the sine in that case.
    void SetCoefficients(float cutoff, float resonance) {
        if (cutoff == m_lastCutoff && resonance == m_lastResonance) {
            return;
        }
        m_lastCutoff = cutoff;
        m_lastResonance = resonance;
        // pi / 88200 as a 32-bit float
        f = std::sin(3.561896664905362e-05f * cutoff) + 1e-24f;
        q = 1.0f - resonance + 1e-24f;
    }

    void CopyCoefficientsFrom(const StateVariableFilter& other) {
        f = other.f;
        q = other.q;
        m_lastCutoff = other.m_lastCutoff;
        m_lastResonance = other.m_lastResonance;
    }

    void ClearStates() { low = high = band = notch = 0.0f; }

    float Process(float x, int mode) {
        switch (mode) {
        case kFilterOff:
            return x;
        case kLowPass:
            return Process<kLowPass>(x);
        case kHighPass:
            return Process<kHighPass>(x);
        case kBandPass:
            return Process<kBandPass>(x);
        default:
            return Process<kNotch>(x);
        }
    }

    // The same with the mode fixed, for loops that pick the mode once per block.
    template <int Mode> float Process(float x) {
        if constexpr (Mode == kFilterOff) {
            return x;
        } else {
            low = f * band + low + 1e-24f;
            high = (x + 1e-24f) * q - low - q * band + 1e-24f;
            band = f * high + band + 1e-24f;
            notch = low + high + 1e-24f;
            if constexpr (Mode == kLowPass) {
                return low;
            } else if constexpr (Mode == kHighPass) {
                return high;
            } else if constexpr (Mode == kBandPass) {
                return band;
            } else {
                return notch;
            }
        }
    }

private:
    float m_lastCutoff = std::numeric_limits<float>::quiet_NaN();
    float m_lastResonance = std::numeric_limits<float>::quiet_NaN();
};

// Calls `body.template operator()<Mode>()` with the filter mode as a constant, so that the
// per-sample loops inside do not test the mode again.
template <typename Body> void WithFilterMode(int mode, Body&& body) {
    switch (mode) {
    case kFilterOff:
        body.template operator()<kFilterOff>();
        break;
    case kLowPass:
        body.template operator()<kLowPass>();
        break;
    case kHighPass:
        body.template operator()<kHighPass>();
        break;
    case kBandPass:
        body.template operator()<kBandPass>();
        break;
    default:
        body.template operator()<kNotch>();
        break;
    }
}

} // namespace lantern::synth
