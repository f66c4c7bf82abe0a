// Load of a project stream at the scale of the main project on a headless GL context:
// total time and the shares of textures, models and scenes (with the timeline).
#include "bench/main_scale_project.h"
#include "demo/content/content_gl.h"
#include "demo/content/mesh_modifiers.h"
#include "demo/content/project_loader.h"
#include "demo/platform/font_rasteriser.h"
#include "demo/platform/headless_gl.h"

#include <benchmark/benchmark.h>
#include <chrono>
#include <iostream>

namespace lantern {
namespace {

using Clock = std::chrono::steady_clock;

// Converts a steady-clock span to seconds as a double.
double Seconds(Clock::duration d) {
    return std::chrono::duration<double>(d).count();
}

// Loads the same project stream on each iteration and splits the wall time at the last progress
// reports of the texture and model stages.
void BenchmarkMainScaleLoad(benchmark::State& state) {
    std::string error;
    const std::unique_ptr<HeadlessGlContext> context = HeadlessGlContext::Create(64, 64, error);
    if (!context) {
        state.SkipWithError(error.c_str());
        return;
    }
    // Runs once, before any load is timed.
    BuildSubdivisionWeights();
    FontRasteriser fonts;
    TextureWorkspace workspace = CreateTextureWorkspace();
    workspace.fonts = &fonts;
    // The stream is written once, outside the loop, so only LoadProject is measured.
    const std::vector<uint8_t> stream = authoring::WriteProjectStream(bench::MainScaleProject());
    double textures = 0, models = 0, rest = 0;
    size_t objects = 0, faces = 0;
    for (auto _ : state) {
        Clock::time_point start = Clock::now();
        // The last report of each share closes it: textures below 0.8, models below 0.9.
        Clock::time_point texturesDone = start, modelsDone = start;
        LoadHooks hooks = GlLoadHooks();
        hooks.progress = [&](float p) {
            if (p < 0.8f) {
                texturesDone = Clock::now();
            } else if (p < 0.9f) {
                modelsDone = Clock::now();
            }
        };
        const LoadResult result = LoadProject(stream, workspace, hooks);
        const Clock::time_point end = Clock::now();
        if (!result.project) {
            state.SkipWithError(result.error.c_str());
            return;
        }
        // If no report fell between 0.8 and 0.9, modelsDone is still start. Raising it to
        // texturesDone makes the model share zero instead of negative.
        if (modelsDone < texturesDone) {
            modelsDone = texturesDone;
        }
        textures += Seconds(texturesDone - start);
        models += Seconds(modelsDone - texturesDone);
        rest += Seconds(end - modelsDone);
        // The counts are reset on each load, so the counters report the last project loaded.
        objects = 0;
        faces = 0;
        for (const Model& model : result.project->models) {
            objects += model.objects.size();
            for (const MeshObject& object : model.objects) {
                faces += object.mesh.faces.size();
            }
        }
    }
    // The three shares are averaged over the iterations; objects and faces are not summed.
    const double n = static_cast<double>(state.iterations());
    state.counters["textures_s"] = textures / n;
    state.counters["models_s"] = models / n;
    state.counters["scenes_and_timeline_s"] = rest / n;
    state.counters["stream_bytes"] = static_cast<double>(stream.size());
    state.counters["objects"] = static_cast<double>(objects);
    state.counters["faces"] = static_cast<double>(faces);
}

BENCHMARK(BenchmarkMainScaleLoad)->Unit(benchmark::kMillisecond)->Iterations(3);

} // namespace
} // namespace lantern

BENCHMARK_MAIN();
