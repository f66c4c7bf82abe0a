// The classic constants: state = state * 214013 + 2531011, result = (state >> 16) & 32767.
#include "demo/platform/random.h"

namespace lantern {

namespace {
thread_local uint32_t t_state = 1;
}

void SeedRandom(uint32_t seed) {
    t_state = seed;
}

int Random() {
    t_state = t_state * 214013u + 2531011u;
    return static_cast<int>((t_state >> 16) & 32767u);
}

float RandomSigned() {
    return static_cast<float>(Random()) * 0.00003051851f - 0.5f;
}

} // namespace lantern
