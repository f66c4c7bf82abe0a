// Where each item of the main menu and the tray menu leads.
#include "clock/core/clock_app.h"

#include "clock/core/chime_settings.h"
#include "clock/core/countdown_window.h"
#include "clock/core/quick_shutdown.h"
#include "clock/settings/config_keys.h"
#include "clock/settings/feedback_window.h"
#include "clock/settings/help_texts.h"

#include <QAction>
#include <QMenu>

namespace horavox {

namespace {

template <typename Handler> void OnTriggered(QAction* action, Handler handler) {
    // The action is the connection's context, so the handler goes away with the action; the
    // checked flag is dropped.
    QObject::connect(action, &QAction::triggered, action, [handler](bool) { handler(); });
}

} // namespace

void ClockApp::ConnectMainMenu() {
    const MainMenuForm& menu = m_menu;
    OnTriggered(menu.announce, [this] { AnnounceTime(); });
    OnTriggered(menu.hideClock, [this] {
        // The main menu's hide asks for confirmation first; the tray's show/hide below does not.
        if (m_platform.dialogs.MessageBox("是否继续？", "隐藏时钟！", MessageButtons::YesNo,
                                          MessageIcon::Information) == MessageResult::Yes) {
            HideMainWindow();
        }
    });
    OnTriggered(menu.status, [this] { ShowStatusPreview(Context(), m_window->IsAlwaysOnTop()); });
    OnTriggered(menu.settings, [this] { OpenSettings(); });
    OnTriggered(menu.exitProgram, [this] { ExitProgram(); });

    OnTriggered(menu.syncTime, [this] { SyncNetworkTime(); });
    OnTriggered(menu.taskList, [this] { OpenTaskList(); });
    OnTriggered(menu.weather, [this] { QueryWeather(); });

    // The quickShutdown items are parallel to kQuickShutdownMinutes: item i schedules
    // kQuickShutdownMinutes[i] minutes.
    for (size_t i = 0; i < kQuickShutdownMinutes.size(); ++i) {
        OnTriggered(menu.quickShutdown[i], [this, i] { QuickShutdown(kQuickShutdownMinutes[i]); });
    }
    OnTriggered(menu.quickShutdownCancel, [this] { CancelQuickShutdown(); });

    OnTriggered(menu.player, [this] { ShowPlayer(); });
    for (int number = 1; number <= 3; ++number) {
        // Item i of demos runs demo i + 1, so the numbers run from 1 to 3.
        OnTriggered(menu.demos[number - 1], [this, number] { RunDemo(number); });
    }

    OnTriggered(menu.website, [this] {
        m_platform.shell.OpenUrl(HelpPageAddress(m_config, HelpPage::Website));
    });
    OnTriggered(menu.space,
                [this] { m_platform.shell.OpenUrl(HelpPageAddress(m_config, HelpPage::Space)); });
    OnTriggered(menu.moreSoftware, [this] {
        m_platform.shell.OpenUrl(HelpPageAddress(m_config, HelpPage::MoreSoftware));
    });
    // A new unparented feedback window is created each time the item is chosen.
    OnTriggered(menu.feedback, [this] { (new FeedbackWindow(m_platform.tray))->show(); });
    OnTriggered(menu.versionNotes, [this] { ShowVersionNotes(m_platform.tray); });
    OnTriggered(menu.about, [this] { ShowAbout(m_platform.tray, m_config); });
}

void ClockApp::ConnectTrayMenu() {
    const TrayMenuForm& tray = m_trayItems;
    OnTriggered(tray.announce, [this] { AnnounceTime(); });
    OnTriggered(tray.showHide, [this] {
        if (m_window->isVisible()) {
            HideMainWindow();
        } else {
            m_window->show();
        }
    });
    OnTriggered(tray.doNotDisturb, [this] {
        ToggleDoNotDisturb(Context());
        // Do-not-disturb changes the state that the check marks read, so the marks are synced
        // after it.
        SyncMenuStates();
    });
    OnTriggered(tray.viewTasks, [this] { OpenTaskList(); });
    OnTriggered(tray.stopAllTasks, [this] { ToggleAllTasks(); });
    OnTriggered(tray.previous, [this] {
        // Song steps and stop do nothing until a player is loaded.
        if (m_state.PlayerLoaded) {
            StepSong(-1);
        }
    });
    OnTriggered(tray.next, [this] {
        if (m_state.PlayerLoaded) {
            StepSong(1);
        }
    });
    OnTriggered(tray.stop, [this] {
        if (m_state.PlayerLoaded) {
            StopPlayback();
        }
    });
    OnTriggered(tray.playPause, [this] {
        if (!m_state.PlayerLoaded) {
            ShowPlayer();
            if (m_state.PlayerLoaded) {
                PlayPause();
            }
        }
        PlayPause();
    });
    OnTriggered(tray.countdown, [this] { OpenCountdown(); });
    OnTriggered(tray.cancelShutdown, [this] { CancelCountdown(); });
    OnTriggered(tray.settings, [this] { OpenSettings(); });
    OnTriggered(tray.refresh, [this] { m_platform.tray.ShowBalloon("刷新完毕！"); });
    OnTriggered(tray.exit, [this] { ExitProgram(); });
}

void ClockApp::SyncMenuStates() {
    // Checks the item whose minutes equal the current quick-shutdown setting and unchecks the
    // rest; when no value matches, all of them are unchecked.
    for (size_t i = 0; i < kQuickShutdownMinutes.size(); ++i) {
        m_menu.quickShutdown[i]->setChecked(m_state.quickShutdownMinutes ==
                                            kQuickShutdownMinutes[i]);
    }
    // The player item is disabled once the player is loaded, so it can be opened only once.
    m_menu.player->setEnabled(!m_state.PlayerLoaded);
    m_trayItems.doNotDisturb->setChecked(m_state.doNotDisturb);
    m_trayItems.stopAllTasks->setChecked(m_state.tasksStoppedChecked);
    m_trayItems.countdown->setChecked(m_state.countdownChecked);
}

void ClockApp::QuickShutdown(int minutes) {
    // Calls the free function of the same name; this member then refreshes the check marks.
    horavox::QuickShutdown(Context(), minutes);
    SyncMenuStates();
}

void ClockApp::CancelQuickShutdown() {
    horavox::CancelQuickShutdown(Context());
    SyncMenuStates();
}

void ClockApp::OpenCountdown() {
    // The item stays as it was until "确定" in the window checks it.
    SyncMenuStates();
    // The callback resyncs after "确定", so the mark follows the started countdown.
    auto* window = new CountdownWindow(Context(), [this] { SyncMenuStates(); });
    window->show();
}

void ClockApp::CancelCountdown() {
    horavox::CancelCountdown(Context());
    SyncMenuStates();
}

void ClockApp::ToggleAllTasks() {
    // tasksStoppedChecked is the tray mark and tasksEnabled is its inverse; both flip together.
    if (m_state.tasksStoppedChecked) {
        m_state.tasksStoppedChecked = false;
        m_state.tasksEnabled = true;
        // The value is written to the file too, so LoadChimeSettings reads the same value when
        // do-not-disturb ends.
        m_config.Write(keys::kTasks, keys::kTasksOn, kOn);
        m_platform.tray.ShowBalloon("任务启用！", BalloonIcon::Warning);
    } else {
        m_state.tasksStoppedChecked = true;
        m_state.tasksEnabled = false;
        m_config.Write(keys::kTasks, keys::kTasksOn, kOff);
        m_platform.tray.ShowBalloon("已经停止了所有的任务。", BalloonIcon::Warning);
    }
    SyncMenuStates();
}

void ClockApp::RunDemo(int number) {
    // Runs the program folder's "3d" followed by the number, for example "3d2" for demo 2.
    m_platform.shell.Run(m_state.programFolder + "/3d" + std::to_string(number));
}

} // namespace horavox
