// The start-up sequence of the main window's first event, and the placement of the window.
#include "clock/core/clock_app.h"

#include "clock/core/talking_clock.h"
#include "clock/platform/gbk_text.h"
#include "clock/player/audio_player.h"
#include "clock/settings/appearance.h"
#include "clock/settings/config_keys.h"

#include <algorithm>

namespace horavox {

// Runs once on the main window's first event. It returns false only when the user keeps the other
// running copy. The config path and display mode are read before ApplySettings and
// ArrangeMainWindow use them.
bool ClockApp::OnMainWindowCreated() {
    if (!CheckSingleInstance()) {
        return false;
    }
    m_platform.audio.Init();
    RegisterPlayerHotKeys();
    m_state.ConfigPath = m_config.Path();
    m_state.DisplayMode = static_cast<int>(m_config.ReadNumber(keys::kClock, keys::kDisplayMode));

    // A stored "0" marks the first run; writing "1" afterwards limits the readme and splash to
    // that one run.
    if (m_config.Read(keys::kClock, keys::kFirstRun) == "0") {
        // FirstRunReadme only schedules the readme to open after kFirstRunReadmeDelayMs, so the
        // splash is not held up.
        m_platform.workers.Start([this] { FirstRunReadme(); });
        m_platform.dialogs.ShowSplash(m_state.programFolder + "/Lumen Vale.bmp");
        m_config.Write(keys::kClock, keys::kFirstRun, "1");
    }

    // The outcome is kept so that the first balloon, shown once the tray is installed, can report
    // it.
    const bool tableOpen = OpenTaskTable();
    m_platform.tray.Install(std::string(kTrayTip), &m_trayMenu, [this] { OnTrayDoubleClick(); });
    m_platform.tray.ShowBalloon(tableOpen ? kTableOpenedMessage : kTableFailedMessage);

    RebuildDueList();
    ApplySettings(Context(), *m_window);
    // Every run starts with no shutdown pending.
    m_state.ShutdownCountdown = 0;
    RegisterClockHotKeys();
    // A missing key reads as kOff, so the stop-all-tasks item is checked unless tasks are
    // explicitly on.
    m_state.tasksStoppedChecked = m_config.Read(keys::kTasks, keys::kTasksOn, kOff) != kOn;
    SyncMenuStates();
    // The paths must exist before the worker below speaks the time.
    m_state.VoiceFiles = BuildVoiceFiles(m_state.programFolder);
    ShowTimePopup();
    // The time is spoken on a worker because SpeakTime sleeps between files.
    m_platform.workers.Start([this] {
        SpeakTime(m_state.VoiceFiles, m_platform.clock, m_platform.workers, m_platform.sound);
    });
    ArrangeMainWindow();
    return true;
}

bool ClockApp::CheckSingleInstance() {
    // The list includes this process, so a count of two or more means another copy with the same
    // executable name is running.
    const std::vector<ProcessInfo> processes = m_platform.processes.List();
    m_platform.eventLoop.WaitWithEvents(500);
    const auto count = std::count_if(processes.begin(), processes.end(), [this](const auto& p) {
        return p.executableName == m_state.executableName;
    });
    if (count < 2) {
        return true;
    }
    const MessageResult answer = m_platform.dialogs.MessageBox(
        std::string(kSecondCopyQuestion), "重复运行", MessageButtons::YesNo, MessageIcon::Warning);
    // Declining quits the event loop and ends start-up; Yes ends every other process with the same
    // name and carries on.
    if (answer != MessageResult::Yes) {
        m_platform.eventLoop.Quit();
        return false;
    }
    const int self = m_platform.processes.OwnPid();
    for (const ProcessInfo& process : processes) {
        if (process.executableName == m_state.executableName && process.pid != self) {
            m_platform.processes.End(process.pid);
        }
    }
    return true;
}

void ClockApp::FirstRunReadme() {
    m_platform.eventLoop.After(kFirstRunReadmeDelayMs, [this] {
        m_platform.shell.Open(m_state.programFolder + "/读我.txt");
    });
}

void ClockApp::ArrangeMainWindow() {
    // Any stored mode other than 0 is treated as the full display, 1.
    m_window->ApplyDisplayMode(m_state.DisplayMode == 0 ? 0 : 1);
    PlaceMainWindow();
    if (m_config.IsOn(keys::kClock, keys::kStartHidden)) {
        ConcealMainWindow();
        // When the window starts hidden, a delayed balloon tells the user how to bring it back.
        m_platform.eventLoop.After(kHiddenStartHintDelayMs, [this] {
            m_platform.tray.ShowBalloon(kHiddenStartMessage);
        });
        return;
    }
    m_window->show();
}

void ClockApp::PlaceMainWindow() {
    if (m_config.IsOn(keys::kClock, keys::kRememberPosition)) {
        // The saved text is "top.left": "120.300" puts the window at x 300, y 120.
        const std::vector<std::string> parts =
            GbkSplit(m_config.Read(keys::kPosition, keys::kSavedPosition), ".");
        // The small tolerance lets a top of zero, or one just below zero, count as on screen.
        if (parts.size() == 2 && TextToNumber(parts[0]) >= -0.0000001) {
            m_window->move(static_cast<int>(TextToNumber(parts[1])),
                           static_cast<int>(TextToNumber(parts[0])));
            return;
        }
        if (parts.size() >= 2) {
            // A window saved above the screen edge comes back at the edge.
            m_window->move(static_cast<int>(TextToNumber(parts[1])), 0);
            return;
        }
        // Fewer than two parts (a missing key, say): centred at the top as without the switch.
    }
    // Default placement: horizontally centred with the top edge at y 0.
    m_window->move((m_platform.screen.Width() - m_window->width()) / 2, 0);
}

} // namespace horavox
