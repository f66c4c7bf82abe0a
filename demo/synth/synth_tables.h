// The lookup tables every unit shares (wave shapes, note frequencies, decay curves, noise)
// and the small inline operations that read them.
#pragma once

#include <array>
#include <cstdint>
#include <memory>
#include <vector>

namespace lantern::synth {

constexpr int kWaveSize = 2048;
constexpr int kWaveCount = 6;
constexpr int kNoteCount = 255;
constexpr int kNoiseSize = 1 << 20;

enum Wave : int { kSine = 0, kSquare = 1, kSaw = 2, kWaveNoise = 3, kTriangle = 4, kSilence = 5 };

struct SynthTables {
    std::array<std::array<float, kWaveSize>, kWaveCount> wavetables;
    std::array<float, kNoteCount> noteTable;
    // Fast-drop curve 1 - x^(1/4) and slow-start curve 1 - x^3, scaled to 0..65535.
    std::array<uint16_t, kWaveSize> decayFast;
    std::array<uint16_t, kWaveSize> decaySlow;
    std::vector<float> noiseTable;
    uint32_t noiseIndex = 0;

    // The first value handed out is entry 1.
    float NextNoise() {
        noiseIndex = (noiseIndex + 1) & (kNoiseSize - 1);
        return noiseTable[noiseIndex];
    }
};

// Builds the wave tables (whose noise continues this thread's random sequence), the decay
// curves, and the noise table (which reseeds this thread's sequence with 0), in that order.
std::unique_ptr<SynthTables> BuildSynthTables();

// Linear interpolation in a 2048-entry table; phases grow without bound and wrap here.
inline float WaveLookup(double phase, const std::array<float, kWaveSize>& table) {
    const double position = phase * kWaveSize;
    const int64_t index = static_cast<int64_t>(position);
    const float current = table[index & (kWaveSize - 1)];
    const float next = table[(index + 1) & (kWaveSize - 1)];
    const float fraction = static_cast<float>(position - static_cast<double>(index));
    return current + (next - current) * fraction + 1e-24f;
}

// Blend of the two decay curves by shape (0 = slow start, 65535 = fast drop); 0 from x = 1 on.
inline float DecayCurve(const SynthTables& tables, float x, uint32_t shape) {
    if (!(x < 1.0f)) {
        return 0.0f;
    }
    const uint32_t k = static_cast<uint32_t>(x * kWaveSize);
    const uint32_t slow = (tables.decaySlow[k] * (65535u - shape)) >> 16;
    const uint32_t fast = (shape * tables.decayFast[k]) / 65536u;
    return static_cast<float>(slow + fast) / 65535.0f;
}

} // namespace lantern::synth
