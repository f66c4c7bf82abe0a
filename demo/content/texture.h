// A texture stored by the generator, named by (definition id, variant).
#pragma once

#include <cstdint>
#include <vector>

namespace lantern {

struct Texture {
    uint32_t glName = 0; // 0 when made without a GL context
    int definitionId = 0;
    int variant = 0;
    int side = 0;
    // The RGBA bytes of the stored layer, kept only when the definition asks (deformers read them).
    std::vector<uint8_t> keptPixels;
};

} // namespace lantern
