// Pieces of the project writer shared by its two files.
#pragma once

#include "demo/authoring/project_bytes.h"
#include "demo/authoring/project_source.h"

namespace lantern::authoring {

// Visits a variant with one lambda per alternative.
template <typename... Ts> struct Overloaded : Ts... { using Ts::operator()...; };

void WriteSceneSection(ByteWriter& out, const std::vector<SceneSource>& scenes);
void WriteTimelineSection(ByteWriter& out, const std::vector<EventSource>& events);

} // namespace lantern::authoring
