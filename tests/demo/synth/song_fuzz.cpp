// libFuzzer target: any bytes given to LoadSong are refused or load, and a loaded song
// renders its first rows without faults.
#include "demo/synth/pcm_output.h"
#include "demo/synth/synthesizer.h"

#include <cstddef>
#include <cstdint>
#include <vector>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    auto loaded = lantern::synth::LoadSong({data, size});
    if (!loaded.synthesizer) {
        return 0;
    }
    std::vector<float> staging(2 * 512);
    int frames = 0;
    while (frames < 20000) {
        frames += lantern::synth::RenderRowBoundedBlock(*loaded.synthesizer, staging.data(), 512,
                                                        [](const float*, int, int) {});
    }
    return 0;
}
