// Time of each texture operator on a 512 x 512 layer, per operator and per megapixel, next
// to a plain copy of one layer. Kernels alone ("Operator/...") and the full record with its
// copy into the scratch image and the merge ("Record/..."). Every layer holds gray noise except
// the last, whose channels come from three of them, for operators whose work depends on colour.
#include "demo/content/texture_generator.h"
#include "demo/content/texture_operators.h"
#include "demo/platform/font_rasteriser.h"

#include <benchmark/benchmark.h>
#include <cstring>
#include <functional>

namespace lantern {
namespace {

constexpr int kSide = 512;

struct OperatorCase {
    const char* group; // pixel, blur, warp or shape
    const char* name;
    uint8_t opcode;
    std::vector<uint8_t> parameters;
    std::string text;
    uint8_t layer = 0; // the layer the record reads into the scratch image and merges into
};

constexpr uint8_t kColourLayer = kLayerCount - 1;

const std::vector<OperatorCase>& Cases() {
    static const std::vector<OperatorCase> cases = {
        {"pixel", "ColorMap", 8, {10, 20, 30, 255, 250, 200, 100, 255, 0}, ""},
        {"pixel", "ModulateByLayer", 9, {1, 0}, ""},
        {"pixel", "ModulateByConstant", 10, {200}, ""},
        {"pixel", "CopyLayer", 11, {1}, ""},
        {"pixel", "MixLayer", 15, {1, 100}, ""},
        {"pixel", "MaskMixLayer", 16, {1, 2, 0}, ""},
        {"pixel", "ClampChannel", 17, {0, 40, 200}, ""},
        {"pixel", "SineChannel", 18, {1, 7}, ""},
        {"pixel", "MaxLayer", 19, {1}, ""},
        {"pixel", "HueSaturation", 20, {30, 40}, ""},
        {"pixel", "HueSaturationOnColour", 20, {30, 0}, "", kColourLayer},
        {"pixel", "Invert", 22, {}, ""},
        {"pixel", "Contrast", 29, {200}, ""},
        {"pixel", "Pixelate", 24, {32, 16}, ""},
        {"pixel", "PixelateTwoByTwo", 24, {255, 255}, ""},
        {"blur", "CrossBlur", 3, {1, 3}, ""},
        {"blur", "DirectionalBlur", 4, {1, 0, 8}, ""},
        {"blur", "Emboss", 21, {}, ""},
        {"warp", "Displace", 2, {1, 0, 40, 0, 0, 40}, ""},
        {"warp", "SineWarp", 14, {2, 3, 12, 12}, ""},
        {"warp", "BumpDisplace", 23, {1, 0, 170}, ""},
        {"warp", "Offset", 25, {40, 90}, ""},
        {"warp", "RotateScale", 32, {128, 128, 200, 200, 1, 30}, ""},
        {"warp", "CellMosaic", 26, {16, 5}, ""},
        {"shape", "RadialGlow", 0, {120}, ""},
        {"shape", "ValueNoise", 6, {5, 3}, ""},
        {"shape", "FractalNoise", 7, {1, 7, 128, 4}, ""},
        {"shape", "Cells", 12, {24, 40, 9}, ""},
        {"shape", "Ring", 28, {60, 30, 128, 128}, ""},
        {"shape",
         "FourCornerGradient",
         31,
         {0, 0, 0, 255, 255, 0, 0, 255, 0, 255, 0, 255, 0, 0, 255, 255},
         ""},
        {"shape", "RoundedRect", 33, {20, 20, 200, 150, 128}, ""},
        {"shape", "Text", 5, {40, 10, 10, 1, 0, 1, 2}, "Lantern"},
    };
    return cases;
}

TextureWorkspace& Workspace() {
    static FontRasteriser fonts;
    static TextureWorkspace workspace = [] {
        TextureWorkspace w = CreateTextureWorkspace();
        w.fonts = &fonts;
        for (int layer = 0; layer < kLayerCount; ++layer) {
            ValueNoise(w.layers[layer], 64, static_cast<uint32_t>(layer + 1));
        }
        uint8_t* colour = w.layers[kColourLayer].Data();
        for (size_t i = 0; i < w.layers[kColourLayer].ByteCount(); i += 4) {
            for (int c = 0; c < 3; ++c) {
                colour[i + c] = w.layers[c + 1].Data()[i];
            }
            colour[i + 3] = 255;
        }
        return w;
    }();
    return workspace;
}

OperatorRecord RecordOf(const OperatorCase& c) {
    OperatorRecord record;
    record.opcode = c.opcode;
    record.target = c.layer;
    record.flags = 0x0F;
    record.parameters = c.parameters;
    record.text = c.text;
    return record;
}

void SetPixelCounters(benchmark::State& state) {
    const double megapixels = kSide * kSide / 1e6;
    state.counters["megapixels/s"] = benchmark::Counter(
        megapixels * static_cast<double>(state.iterations()), benchmark::Counter::kIsRate);
}

// Only the operator's own work on the scratch image.
void BenchmarkKernel(benchmark::State& state, const OperatorCase& c) {
    TextureWorkspace& workspace = Workspace();
    const OperatorRecord record = RecordOf(c);
    workspace.scratch.CopyFrom(workspace.layers[c.layer]);
    for (auto _ : state) {
        ApplyOperatorToScratch(workspace, record);
        benchmark::DoNotOptimize(workspace.scratch.Data());
    }
    SetPixelCounters(state);
}

// The whole record: layer into scratch, the operator, the merge back.
void BenchmarkRecord(benchmark::State& state, const OperatorCase& c) {
    TextureWorkspace& workspace = Workspace();
    const TextureImage original = workspace.layers[c.layer];
    const OperatorRecord record = RecordOf(c);
    for (auto _ : state) {
        RunOperator(workspace, record);
        benchmark::DoNotOptimize(workspace.layers[c.layer].Data());
    }
    workspace.layers[c.layer].CopyFrom(original);
    SetPixelCounters(state);
}

void BenchmarkLayerCopy(benchmark::State& state) {
    TextureWorkspace& workspace = Workspace();
    for (auto _ : state) {
        std::memcpy(workspace.scratch.Data(), workspace.layers[1].Data(),
                    workspace.scratch.ByteCount());
        benchmark::DoNotOptimize(workspace.scratch.Data());
        benchmark::ClobberMemory();
    }
    SetPixelCounters(state);
}

// The least a pass over the scratch image and two layers costs (their bytewise maximum, 16
// bytes at a time): the floor of the operators that read two layers, since three 512 x 512
// images may not fit a second-level cache that holds the two of a copy.
void BenchmarkThreeImagePass(benchmark::State& state) {
    using Bytes = uint8_t __attribute__((vector_size(16)));
    TextureWorkspace& workspace = Workspace();
    uint8_t* scratch = workspace.scratch.Data();
    const uint8_t* first = workspace.layers[1].Data();
    const uint8_t* second = workspace.layers[2].Data();
    for (auto _ : state) {
        for (size_t i = 0; i < workspace.scratch.ByteCount(); i += sizeof(Bytes)) {
            Bytes s, a, b;
            std::memcpy(&s, scratch + i, sizeof(Bytes));
            std::memcpy(&a, first + i, sizeof(Bytes));
            std::memcpy(&b, second + i, sizeof(Bytes));
            const Bytes ab = a > b ? a : b;
            s = s > ab ? s : ab;
            std::memcpy(scratch + i, &s, sizeof(Bytes));
        }
        benchmark::DoNotOptimize(scratch);
        benchmark::ClobberMemory();
    }
    SetPixelCounters(state);
}

} // namespace
} // namespace lantern

int main(int argc, char** argv) {
    using namespace lantern;
    Workspace();
    benchmark::RegisterBenchmark("LayerCopy/memcpy", BenchmarkLayerCopy)
        ->Unit(benchmark::kMicrosecond);
    benchmark::RegisterBenchmark("LayerCopy/threeImageMax", BenchmarkThreeImagePass)
        ->Unit(benchmark::kMicrosecond);
    for (const OperatorCase& c : Cases()) {
        const std::string name = std::string(c.group) + "/" + c.name;
        benchmark::RegisterBenchmark(("Operator/" + name).c_str(), BenchmarkKernel, c)
            ->Unit(benchmark::kMicrosecond);
        benchmark::RegisterBenchmark(("Record/" + name).c_str(), BenchmarkRecord, c)
            ->Unit(benchmark::kMicrosecond);
    }
    benchmark::Initialize(&argc, argv);
    benchmark::RunSpecifiedBenchmarks();
    benchmark::Shutdown();
    return 0;
}
