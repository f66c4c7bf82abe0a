// The oscillator pair and filter envelope that both melodic instruments read from their rows.
#pragma once

#include "demo/synth/unit.h"

#include <cstdint>
#include <vector>

namespace lantern::synth {

struct ToneSettings {
    int wave1 = 0, wave2 = 0, mode = 0;
    float level1 = 0, level2 = 0, envelopeIncrement = 0, baseCutoff = 0, resonance = 0, depth = 0;
};

// Where an instrument keeps those bytes in its row.
struct ToneBytes {
    int wave1, wave2, level1, level2, filterMode, cutoff, resonance, envelopeTime, envelopeDepth;
};

inline ToneSettings ReadToneSettings(const std::vector<uint8_t>& p, const ToneBytes& at) {
    ToneSettings tone;
    tone.wave1 = p[at.wave1];
    tone.wave2 = p[at.wave2];
    tone.mode = p[at.filterMode];
    tone.level1 = p[at.level1] * 0.003921569f;
    tone.level2 = p[at.level2] * 0.003921569f;
    tone.envelopeIncrement = TimeByteIncrement(p[at.envelopeTime]);
    tone.baseCutoff = p[at.cutoff] * 86.47059f;
    tone.resonance = p[at.resonance] * 0.00390625f;
    tone.depth = p[at.envelopeDepth] * 100.0f;
    return tone;
}

} // namespace lantern::synth
