// The generated content's pseudo-random numbers: the classic linear congruential sequence
// with one state per thread, so geometry, textures and noise tables come out the same each run.
#pragma once

#include <cstdint>

namespace lantern {

// Restarts this thread's sequence; a thread that never seeds starts as if seeded with 1.
void SeedRandom(uint32_t seed);

// Next number of this thread's sequence, 0..32767.
int Random();

// Random() scaled to about -0.5..0.5 (the content's rnd()).
float RandomSigned();

} // namespace lantern
