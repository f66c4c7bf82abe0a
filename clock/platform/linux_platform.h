// The real services of a Linux desktop, bundled as a Platform.
#pragma once

#include "clock/core/tray_icon.h"
#include "clock/platform/platform.h"
#include "clock/platform/qt_dialogs.h"
#include "clock/platform/qt_event_loop.h"
#include "clock/platform/sdl_audio_output.h"
#include "clock/player/audio_player.h"
#include "clock/player/engine_sound_player.h"
#include "clock/platform/xcb_hot_keys.h"

#include <string>

namespace horavox {

// Needs a QApplication.
struct LinuxPlatform {
    LocalSystemClock clock;
    QtEventLoop eventLoop;
    ThreadWorkers workers;
    ProcProcessTable processes;
    LogindPower power;
    QtDialogs dialogs;
    DesktopShell shell;
    SdlAudioOutput audioOutput;
    AudioPlayer audio{audioOutput};
    EngineSoundPlayer sound{audio};
    XdgAutostart autostart{XdgAutostart::DefaultEntryPath()};
    PrimaryScreen screen;
    TrayIcon tray;
    XcbHotKeys hotKeys;

    Platform View() {
        return {clock, eventLoop, workers, processes, power, dialogs, shell,
                sound, autostart, screen,  tray,      hotKeys, audio};
    }
};

// Folder and file name of the running executable.
std::string ExecutablePath();

} // namespace horavox
