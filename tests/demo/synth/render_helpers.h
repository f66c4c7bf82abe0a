// Loads authored songs and renders them the way the audio thread does, for the tests.
#pragma once

#include "demo/authoring/song_writer.h"
#include "demo/synth/pcm_output.h"
#include "demo/synth/synthesizer.h"

#include <gtest/gtest.h>
#include <memory>
#include <vector>

namespace lantern::synth::test_support {

inline std::unique_ptr<Synthesizer> Load(const authoring::Song& song) {
    const std::vector<uint8_t> bytes = song.Write();
    LoadSongResult result = LoadSong(bytes);
    EXPECT_TRUE(result.synthesizer) << result.error;
    return std::move(result.synthesizer);
}

// Renders `frames` interleaved stereo frames in row-bounded blocks of at most `blockLimit`.
inline std::vector<float> Render(Synthesizer& synth, int frames, int blockLimit = 4096) {
    std::vector<float> out;
    out.reserve(2 * static_cast<size_t>(frames));
    std::vector<float> staging(2 * kMaxBlockFrames);
    while (static_cast<int>(out.size()) < 2 * frames) {
        const int limit = std::min(blockLimit, frames - static_cast<int>(out.size()) / 2);
        RenderRowBoundedBlock(synth, staging.data(), limit, [&](const float* block, int n, int) {
            out.insert(out.end(), block, block + 2 * n);
        });
    }
    return out;
}

inline std::vector<float> Render(const authoring::Song& song, int frames) {
    auto synth = Load(song);
    return synth ? Render(*synth, frames) : std::vector<float>();
}

inline float Peak(const std::vector<float>& samples, size_t from = 0, size_t to = SIZE_MAX) {
    float peak = 0.0f;
    for (size_t i = from; i < std::min(to, samples.size()); ++i) {
        peak = std::max(peak, std::abs(samples[i]));
    }
    return peak;
}

// A plain PolySynth voice: square wave on oscillator 1, no filter, instant attack and decay,
// full sustain for `sustainTime` x 0.1 s and a release of `release` x 10 ms.
inline authoring::Track& AddSquarePoly(authoring::Song& song, int columns, uint8_t sustainTime,
                                       uint8_t release) {
    using authoring::Poly;
    authoring::Track& poly = song.AddTrack(authoring::Unit::PolySynth, columns);
    poly.Set(0, Poly::Pitch, 128).Set(0, Poly::Wave1, 1).Set(0, Poly::Wave2, 5);
    poly.Set(0, Poly::Level1, 254).Set(0, Poly::Level2, 0).Set(0, Poly::Detune2, 128);
    poly.Set(0, Poly::Attack, 0).Set(0, Poly::Decay, 0).Set(0, Poly::SustainLevel, 128);
    poly.Set(0, Poly::SustainTime, sustainTime).Set(0, Poly::Release, release);
    poly.Set(0, Poly::FilterMode, 0);
    return poly;
}

} // namespace lantern::synth::test_support
