// Reads a project stream front to back in one pass: textures, selection lists, models,
// scenes and timeline. The loader never reads past the stream: a truncated or malformed
// stream gives an error naming the byte where reading stopped.
#pragma once

#include "demo/content/load_hooks.h"
#include "demo/content/project.h"
#include "demo/content/texture_image.h"

#include <cstddef>
#include <cstdint>
#include <memory>
#include <span>
#include <string>

namespace lantern {

struct LoadResult {
    std::unique_ptr<Project> project; // null when the stream could not be read
    std::string error;
    size_t bytesRead = 0; // the cursor: one past the last event, or where reading stopped
};

LoadResult LoadProject(std::span<const uint8_t> stream, TextureWorkspace& workspace,
                       const LoadHooks& hooks);

// Geometry past these limits is refused as malformed rather than exhausting memory.
constexpr size_t kMaxProjectFaces = size_t{1} << 21;
constexpr size_t kMaxModelDrawFaces = size_t{1} << 22;
constexpr size_t kMaxModelDrawItems = size_t{1} << 16;

} // namespace lantern
