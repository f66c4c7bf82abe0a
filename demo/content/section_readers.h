// The project loader's readers of sections 3 to 5; each returns false with the reader
// failed when the stream is truncated or names something outside its tables.
#pragma once

#include "demo/content/load_hooks.h"
#include "demo/content/project.h"
#include "demo/content/stream_reader.h"

namespace lantern {

bool ReadModelSection(StreamReader& reader, Project& project, const LoadHooks& hooks);
bool ReadSceneSection(StreamReader& reader, Project& project, const LoadHooks& hooks);
bool ReadTimelineSection(StreamReader& reader, Project& project);

// Mesh object and scene object flag fields shared by the readers.
inline uint32_t FlagBits(uint32_t flags, int first, int count) {
    return (flags >> first) & ((1u << count) - 1);
}
inline bool FlagBit(uint32_t flags, int bit) {
    return ((flags >> bit) & 1u) != 0;
}

// A (definition id, variant) reference; a null texture when nothing matches.
inline const Texture* ReadTextureReference(StreamReader& reader, const Project& project,
                                           int variant) {
    const int definitionId = reader.U8();
    return FindTexture(project.textures, definitionId, variant);
}

} // namespace lantern
