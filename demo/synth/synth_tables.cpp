// Builds the shared tables once per loaded song.
#include "demo/synth/synth_tables.h"

#include "demo/platform/random.h"

#include <cmath>

namespace lantern::synth {

namespace {

// Phase x = j / 2048; square is +1 for the first half, saw runs from -0.5 up to just under 0.5,
// and triangle peaks at 0.5 at j = 1024.
void BuildWavetables(SynthTables& tables) {
    auto& w = tables.wavetables;
    for (int j = 0; j < kWaveSize; ++j) {
        const double x = j / 2048.0;
        w[kSine][j] = static_cast<float>(std::sin(x * 6.28));
        w[kSquare][j] = j < 1024 ? 1.0f : -1.0f;
        w[kSaw][j] = static_cast<float>(x - 0.5);
        w[kWaveNoise][j] = static_cast<float>(Random() * 6.103701889514923e-05 - 1.0);
        w[kTriangle][j] = static_cast<float>((j <= 1024 ? j / 1024.0 : 2.0 - j / 1024.0) - 0.5);
        w[kSilence][j] = 0.0f;
    }
}

void BuildNoteTable(SynthTables& tables) {
    for (int i = 0; i < kNoteCount; ++i) {
        // Each group of 16 indexes steps one octave, so indexes 12 and 16 both give 11 semitones;
        // index 33 gives 24, four times the base frequency.
        const int semitones = i % 16 + 12 * (i / 16) - 1;
        tables.noteTable[i] = static_cast<float>(16.3516 * std::pow(2.0, semitones / 12.0));
    }
}

void BuildDecayCurves(SynthTables& tables) {
    for (int i = 0; i < kWaveSize; ++i) {
        const double x = i / 2048.0;
        // Both curves start at 65535 and the casts truncate; at i = 2047 the fast curve gives 8
        // and the slow one 95.
        tables.decayFast[i] = static_cast<uint16_t>((1.0 - std::pow(x, 0.25)) * 65535.0);
        tables.decaySlow[i] = static_cast<uint16_t>((1.0 - x * x * x) * 65535.0);
    }
}

void BuildNoiseTable(SynthTables& tables) {
    // Seed 0 makes the table the same on every load, and later random calls on this thread
    // continue from this seed.
    SeedRandom(0);
    tables.noiseTable.resize(kNoiseSize);
    for (float& value : tables.noiseTable) {
        value = static_cast<float>(Random() * 3.0518509447574615e-05);
    }
    tables.noiseIndex = 0;
}

} // namespace

std::unique_ptr<SynthTables> BuildSynthTables() {
    auto tables = std::make_unique<SynthTables>();
    BuildWavetables(*tables);
    BuildNoteTable(*tables);
    BuildDecayCurves(*tables);
    BuildNoiseTable(*tables);
    return tables;
}

} // namespace lantern::synth
