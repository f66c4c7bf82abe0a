// The real services of a Linux desktop, bundled as a Platform.
#pragma once

#include "clock/core/tray_icon.h"
#include "clock/platform/platform.h"
#include "clock/platform/qt_dialogs.h"
#include "clock/platform/qt_event_loop.h"
#include "clock/platform/xcb_hot_keys.h"

#include <string>

namespace horavox {

// The program plays no sounds of its own until its audio engine is built in.
class SilentSoundPlayer final : public SoundPlayer {
public:
    void Play(const std::string&, bool) override {}
    void Stop() override {}
};

// Needs a QApplication.
struct LinuxPlatform {
    LocalSystemClock clock;
    QtEventLoop eventLoop;
    ThreadWorkers workers;
    ProcProcessTable processes;
    LogindPower power;
    QtDialogs dialogs;
    DesktopShell shell;
    SilentSoundPlayer sound;
    XdgAutostart autostart{XdgAutostart::DefaultEntryPath()};
    PrimaryScreen screen;
    TrayIcon tray;
    XcbHotKeys hotKeys;

    Platform View() {
        return {clock, eventLoop, workers, processes, power, dialogs,
                shell, sound,     autostart, screen,  tray, hotKeys};
    }
};

// Folder and file name of the running executable.
std::string ExecutablePath();

} // namespace horavox
