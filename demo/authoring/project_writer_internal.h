// Pieces of the project writer shared by its two files.
#pragma once

#include "demo/authoring/project_bytes.h"
#include "demo/authoring/project_source.h"

namespace lantern::authoring {

void WriteSceneSection(ByteWriter& out, const std::vector<SceneSource>& scenes);
void WriteTimelineSection(ByteWriter& out, const std::vector<EventSource>& events);

} // namespace lantern::authoring
