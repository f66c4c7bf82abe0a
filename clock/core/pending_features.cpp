// Menu targets whose windows and services are not part of the program yet. Each does nothing,
// so its menu item, button or key is harmless until the feature arrives.
#include "clock/core/clock_app.h"

namespace horavox {

// The task table arrives with the scheduler; until then it cannot be opened.
bool ClockApp::OpenTaskTable() {
    return false;
}

void ClockApp::RebuildDueList() {}
void ClockApp::CheckDueTasks(int, int) {}
void ClockApp::OpenTaskList() {}

// No alarm can ring before the scheduler exists, so F9 always speaks the time.
void ClockApp::StopAlarmOrSpeak() {
    AnnounceTime();
}

void ClockApp::QueryWeather() {}
void ClockApp::SyncNetworkTime() {}
void ClockApp::OpenSettings() {}
void ClockApp::TogglePalette() {}

void ClockApp::ShowPlayer() {}
void ClockApp::PlayPause() {}
void ClockApp::StepSong(int) {}
void ClockApp::StopPlayback() {}

} // namespace horavox
