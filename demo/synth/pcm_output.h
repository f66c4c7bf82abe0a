// Turning rendered blocks into the 16-bit samples that are played or written out.
#pragma once

#include "demo/synth/synthesizer.h"

#include <algorithm>
#include <cmath>
#include <cstdint>

namespace lantern::synth {

// trunc(volume * x * 127), clamped to the 16-bit range; volume 255 maps 1.0 to 32385.
inline int16_t ToPcm16(float x, int masterVolume) {
    const double v = std::trunc(masterVolume * x * 127.0);
    return static_cast<int16_t>(std::fmax(-32768.0, std::fmin(32767.0, v)));
}

void ConvertToPcm16(const float* in, int16_t* out, int samples, int masterVolume);

// One step of the writer that never crosses a row: renders min(limit, samples left in the
// row) frames into `staging`, hands them to `sink(staging, frames, masterVolume)` while that
// row's master volume is in force, then counts them off the row (advancing it when it ends,
// which is also what the very first call does, with 0 frames). Returns the frames rendered.
template <typename Sink>
int RenderRowBoundedBlock(Synthesizer& synth, float* staging, int limit, Sink&& sink) {
    const int frames = std::min({limit, synth.SamplesLeftInRow(), kMaxBlockFrames});
    if (frames > 0) {
        synth.RenderBlock(staging, frames);
        sink(static_cast<const float*>(staging), frames, synth.MasterVolume());
    }
    synth.ConsumeRowSamples(frames);
    return frames;
}

} // namespace lantern::synth
