// Bringing the running program in line with the settings file: notices, colours, staying on
// top, transparency and the chime switches.
#pragma once

#include "clock/core/clock_context.h"

namespace horavox {

class MainWindow;

// Called at start-up, after the settings are saved and when the settings window closes.
void ApplySettings(ClockContext context, MainWindow& window);

// Draws the main window with opacity 255 − value (out of 255).
void ApplyTransparency(MainWindow& window, double value);

} // namespace horavox
