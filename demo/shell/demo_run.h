// Runs the demo with chosen options: window and GL context, music, the frame loop until
// Escape, a close request or the timeline's end, and the tear-down.
#pragma once

#include "demo/shell/demo_options.h"
#include "demo/shell/timeline.h"

#include <cstdint>
#include <span>

namespace lantern {

constexpr const char* kWindowTitle = "MERIDIAN - THE LANTERN";

// The song the demo plays.
std::span<const uint8_t> DemoSong();

// Returns the process exit code, always 0 (failures end the demo quietly, after a message
// box where the user can act on it).
int RunDemo(const DemoOptions& options, Timeline& timeline);

} // namespace lantern
