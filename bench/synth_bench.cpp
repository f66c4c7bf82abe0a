// Offline render speed of the dense test song, reported as a real-time factor
// ("realtime" = seconds of music rendered per second of one core).
#include "demo/authoring/test_songs.h"
#include "demo/synth/pcm_output.h"
#include "demo/synth/synthesizer.h"

#include <benchmark/benchmark.h>
#include <vector>

namespace {

using lantern::synth::kMaxBlockFrames;
using lantern::synth::kSampleRate;

// Renders ten seconds of the song per iteration, in row-bounded blocks of at most
// `state.range(0)` frames: 44100 as the exporter does, 132 (3 ms) as the audio thread does.
void BM_RenderDenseSong(benchmark::State& state) {
    const std::vector<uint8_t> song = lantern::authoring::DenseTestSong();
    auto loaded = lantern::synth::LoadSong(song);
    if (!loaded.synthesizer) {
        state.SkipWithError(loaded.error.c_str());
        return;
    }
    auto& synth = *loaded.synthesizer;
    std::vector<float> staging(2 * kMaxBlockFrames);
    std::vector<int16_t> pcm(2 * kMaxBlockFrames);
    const int blockLimit = static_cast<int>(state.range(0));
    int64_t frames = 0;
    for (auto _ : state) {
        int64_t rendered = 0;
        while (rendered < 10 * kSampleRate) {
            rendered += lantern::synth::RenderRowBoundedBlock(
                synth, staging.data(), blockLimit, [&](const float* block, int n, int volume) {
                    lantern::synth::ConvertToPcm16(block, pcm.data(), 2 * n, volume);
                });
        }
        benchmark::DoNotOptimize(pcm.data());
        frames += rendered;
    }
    state.counters["realtime"] =
        benchmark::Counter(static_cast<double>(frames) / kSampleRate, benchmark::Counter::kIsRate);
}
BENCHMARK(BM_RenderDenseSong)->Arg(44100)->Arg(132)->Unit(benchmark::kMillisecond);

// Parsing the song, building the tables and the units.
void BM_LoadDenseSong(benchmark::State& state) {
    const std::vector<uint8_t> song = lantern::authoring::DenseTestSong();
    for (auto _ : state) {
        auto loaded = lantern::synth::LoadSong(song);
        benchmark::DoNotOptimize(loaded.synthesizer.get());
    }
}
BENCHMARK(BM_LoadDenseSong)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
