#include "clock/player/decoder.h"

namespace horavox {

std::unique_ptr<Decoder> OpenDecoder(const std::string& path, int moduleRate) {
    // A short file can look like the start of a module and still be a sampled one.
    if (LooksLikeModule(path)) {
        if (auto module = OpenModuleDecoder(path, moduleRate)) {
            return module;
        }
    }
    return OpenSampledDecoder(path);
}

} // namespace horavox
