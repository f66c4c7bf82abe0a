/*
 * Builds the program's window, menus, tick and scheduler, and forwards tick and scheduler requests
 * to them. The constructor wires every callback and starts the window's timer, but ticks arrive
 * only once StartUp enters the event loop. The start-up sequence itself runs as that loop's first
 * queued call.
 */
#include "clock/core/clock_app.h"

#include "clock/core/talking_clock.h"
#include "clock/core/time_texts.h"
#include "clock/scheduler/task_list_window.h"
#include "clock/settings/time_popup.h"

#include <QCoreApplication>
#include <QLabel>
#include <QTimer>

namespace horavox {

ClockApp::ClockApp(Platform platform, ProgramPaths paths)
    : m_platform(platform), m_config(paths.folder + "/sys.ini"), m_tick(Context(), *this),
      m_scheduler(Context(), *this) {
    m_state.programFolder = paths.folder;
    m_state.executableName = paths.executableName;
    m_window = std::make_unique<MainWindow>();
    m_menu = BuildMainMenu(*m_window);
    m_trayItems = BuildTrayMenu(m_trayMenu);
    ConnectWindow();
    ConnectMainMenu();
    ConnectTrayMenu();
    m_platform.hotKeys.onHotKey = [this](int id) { OnHotKey(id); };
    m_window->Form().timer->start();
}

ClockApp::~ClockApp() = default;

int ClockApp::StartUp() {
    QTimer::singleShot(0, m_window.get(), [this] { OnMainWindowCreated(); });
    return QCoreApplication::exec();
}

void ClockApp::AnnounceTime() {
    // Speech runs on a worker, so the GUI thread is not held while the voice files play; the popup
    // or balloon below appears without waiting for it.
    m_platform.workers.Start([this] {
        SpeakTime(m_state.VoiceFiles, m_platform.clock, m_platform.workers, m_platform.sound);
    });
    if (m_state.PopupNoticeOn) {
        ShowTimePopup();
        return;
    }
    m_platform.tray.ShowBalloon("    " + TimeText(m_platform.clock.Now()), "现在时间是：", 1);
}

void ClockApp::ShowTimePopup() {
    // The app keeps no pointer to the popup.
    new TimePopup(Context());
}

bool ClockApp::OpenTaskTable() {
    return m_scheduler.OpenTaskTable();
}

void ClockApp::RebuildDueList() {
    m_scheduler.RebuildDueList();
}

void ClockApp::CheckDueTasks(int hour, int minute) {
    m_scheduler.CheckDueTasks(hour, minute);
}

void ClockApp::StartMidnightRebuild() {
    m_platform.workers.Start([this] { RebuildDueList(); });
}

bool ClockApp::IsMainWindowVisible() const {
    return m_window->isVisible();
}

void ClockApp::StopAlarmOrSpeak() {
    m_scheduler.StopAlarmOrSpeak();
}

void ClockApp::OpenTaskList() {
    // QPointer turns null once the window is destroyed, so a new list window is then created
    // instead of reusing a dangling one.
    if (m_taskList == nullptr) {
        m_taskList = new TaskListWindow(Context(), m_scheduler);
    }
    m_taskList->show();
    m_taskList->raise();
    m_taskList->activateWindow();
}

void ClockApp::StopTickAndHideMainWindow() {
    m_platform.eventLoop.Post([this] {
        m_window->Form().timer->stop();
        m_window->hide();
    });
}

void ClockApp::ShowClockFace(const std::string& text) {
    m_window->Form().face->setText(QString::fromStdString(text));
}

} // namespace horavox
