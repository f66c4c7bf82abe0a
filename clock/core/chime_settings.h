// The switches the tick obeys, the do-not-disturb mode that silences them, and the status
// preview that lists them.
#pragma once

#include "clock/core/clock_context.h"

#include <string>

namespace horavox {

// Reads the chime, task and weather switches from the settings file.
void LoadChimeSettings(ClockContext context);

// Enters or leaves do-not-disturb (the tray item "免打扰模式"); state.doNotDisturb follows.
void ToggleDoNotDisturb(ClockContext context);

// The eleven lines of the status preview, joined by "\r\n".
std::string StatusPreviewText(ClockContext context, bool alwaysOnTop);

// Shows the status preview balloon.
void ShowStatusPreview(ClockContext context, bool alwaysOnTop);

} // namespace horavox
