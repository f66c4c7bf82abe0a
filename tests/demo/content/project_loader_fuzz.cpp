// libFuzzer target: any bytes given to the project loader must load or fail cleanly.
#include "demo/content/project_loader.h"

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    static lantern::TextureWorkspace workspace = lantern::CreateTextureWorkspace();
    const lantern::LoadResult result = lantern::LoadProject({data, size}, workspace, {});
    if (result.bytesRead > size) {
        __builtin_trap();
    }
    return 0;
}
