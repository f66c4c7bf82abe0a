// Menu targets whose windows and services are not part of the program yet. Each does nothing,
// so its menu item, button or key is harmless until the feature arrives.
#include "clock/core/clock_app.h"

namespace horavox {

void ClockApp::QueryWeather() {}
void ClockApp::SyncNetworkTime() {}
void ClockApp::OpenSettings() {}
void ClockApp::TogglePalette() {}

void ClockApp::ShowPlayer() {}
void ClockApp::PlayPause() {}
void ClockApp::StepSong(int) {}
void ClockApp::StopPlayback() {}

} // namespace horavox
