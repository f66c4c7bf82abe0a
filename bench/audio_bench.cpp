// The audio engine's cost while the player plays one mp3 and the spectrum asks for the FFT
// every 35 ms: once rendered by hand (time per second of audio), once on SDL's device in real
// time (share of one core).
#include "clock/platform/fakes/fake_platform.h"
#include "clock/platform/sdl_audio_output.h"
#include "clock/player/audio_player.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <cmath>
#include <cstdlib>
#include <ctime>
#include <filesystem>
#include <numbers>
#include <sndfile.h>
#include <thread>
#include <vector>

namespace horavox {
namespace {

constexpr int kRate = 44100;
constexpr int kFftIntervalFrames = kRate * 35 / 1000;

// Ten seconds of a three-note chord, written once as a 44.1 kHz stereo mp3.
const std::string& SongPath() {
    static const std::string path = [] {
        const std::string file =
            (std::filesystem::temp_directory_path() / "horavox-bench-song.mp3").string();
        SF_INFO info{};
        info.samplerate = kRate;
        info.channels = 2;
        info.format = SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III;
        SNDFILE* song = sf_open(file.c_str(), SFM_WRITE, &info);
        std::vector<float> frames(2 * kRate * 10);
        for (size_t i = 0; i < frames.size() / 2; ++i) {
            const double t = static_cast<double>(i) / kRate;
            const auto value =
                static_cast<float>(0.2 * (std::sin(2 * std::numbers::pi * 261.6 * t) +
                                          std::sin(2 * std::numbers::pi * 329.6 * t) +
                                          std::sin(2 * std::numbers::pi * 392.0 * t)));
            frames[2 * i] = value;
            frames[2 * i + 1] = value;
        }
        sf_writef_float(song, frames.data(), kRate * 10);
        sf_close(song);
        return file;
    }();
    return path;
}

double ProcessCpuSeconds() {
    timespec now{};
    clock_gettime(CLOCK_PROCESS_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + now.tv_nsec * 1e-9;
}

// One iteration plays one second of the song through a device pulled by hand: decoding,
// mixing and 28.6 spectrum requests. The CPU time of an iteration over one second is the
// share of one core.
void BM_MixMp3WithFftPerAudioSecond(benchmark::State& state) {
    FakeAudioOutput output;
    AudioPlayer player(output);
    player.Init();
    const StreamHandle song = player.Load(SongPath());
    player.Play(song);
    float magnitudes[Fft256::kBins];
    int sinceFft = 0;
    for (auto _ : state) {
        for (int played = 0; played < kRate; played += 1024) {
            player.Feed();
            benchmark::DoNotOptimize(output.Render(1024).data());
            sinceFft += 1024;
            if (sinceFft >= kFftIntervalFrames) {
                sinceFft -= kFftIntervalFrames;
                player.GetFft256(song, magnitudes);
            }
        }
        if (player.IsActive(song) == 0) {
            player.Play(song);
        }
    }
}
BENCHMARK(BM_MixMp3WithFftPerAudioSecond)->MeasureProcessCPUTime()->Unit(benchmark::kMillisecond);

// Three seconds of real playback on the SDL device, the spectrum asked for every 35 ms.
void BM_PlayMp3OnTheDevice(benchmark::State& state) {
    SdlAudioOutput output;
    AudioPlayer player(output);
    if (!player.Init()) {
        state.SkipWithError("no audio device (set SDL_AUDIODRIVER=dummy)");
        return;
    }
    const StreamHandle song = player.Load(SongPath());
    float magnitudes[Fft256::kBins];
    for (auto _ : state) {
        player.Play(song);
        const double cpuBefore = ProcessCpuSeconds();
        const auto start = std::chrono::steady_clock::now();
        auto next = start;
        while (std::chrono::steady_clock::now() - start < std::chrono::seconds(3)) {
            player.GetFft256(song, magnitudes);
            next += std::chrono::milliseconds(35);
            std::this_thread::sleep_until(next);
        }
        const double wall =
            std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        state.SetIterationTime(wall);
        state.counters["core_percent"] = 100.0 * (ProcessCpuSeconds() - cpuBefore) / wall;
    }
}
BENCHMARK(BM_PlayMp3OnTheDevice)->UseManualTime()->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace horavox

int main(int argc, char** argv) {
    // Without a sound card the dummy driver stands in; a driver set by the caller is kept.
    setenv("SDL_AUDIODRIVER", "dummy", 0);
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
