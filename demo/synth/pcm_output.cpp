// Block conversion to 16-bit samples.
#include "demo/synth/pcm_output.h"

namespace lantern::synth {

void ConvertToPcm16(const float* in, int16_t* out, int samples, int masterVolume) {
    for (int i = 0; i < samples; ++i) {
        out[i] = ToPcm16(in[i], masterVolume);
    }
}

} // namespace lantern::synth
