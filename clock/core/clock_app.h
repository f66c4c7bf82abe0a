// The clock program: owns the shared state, the settings file and the main window, runs the
// start-up sequence and the exit procedure, and routes the tick to the rest of the program.
#pragma once

#include "clock/core/clock_context.h"
#include "clock/core/main_tick.h"
#include "clock/core/main_window.h"
#include "clock/forms/menu_forms.h"
#include "clock/scheduler/scheduler.h"

#include <QMenu>
#include <QPointer>

#include <memory>
#include <string>

namespace horavox {

class TaskListWindow;

struct ProgramPaths {
    std::string folder;         // no trailing slash
    std::string executableName; // file name of the running program
};

inline constexpr std::string_view kTrayTip = "钟点鹊--【Lumen Vale】，ALT+D显示/隐藏时钟";
// The question keeps the program's traditional name, whatever the executable is called here.
inline constexpr std::string_view kSecondCopyQuestion =
    "检测到您系统后台已经在运行【Horavox.exe】，不可以重复运行。\r\n是：结束以前运行的，继续运行，"
    "\r\n否：退出操作。";
inline constexpr std::string_view kTableOpenedMessage = "欢迎使用 钟点鹊V3.1\r\n\r\n祝您今天愉快！！！";
inline constexpr std::string_view kTableFailedMessage =
    "数据库打开失败！计划任务功能暂时无法使用，请确认数据库文件【task.edb】是否存在！！！";
inline constexpr std::string_view kHiddenStartMessage =
    "您设置了隐藏窗口，按  Alt+D  即可显示主窗口。";
inline constexpr std::string_view kExitQuestion =
    "警告： 是否退出？\r\n\r\n是：退出并关闭电脑[慎用]\r\n否：仅退出程序\r\n取消：不退出[什么也不做]";
inline constexpr int kFirstRunReadmeDelayMs = 5000;
inline constexpr int kHiddenStartHintDelayMs = 3000;

class ClockApp final : public TickTargets, public SchedulerHost {
public:
    ClockApp(Platform platform, ProgramPaths paths);
    ~ClockApp() override;

    // Creates the hidden main window, runs the start-up in the loop's first event, and returns
    // the loop's result when the program ends.
    int StartUp();

    // The start-up sequence; false when this copy is ending (second copy refused).
    bool OnMainWindowCreated();
    void ArrangeMainWindow();
    void FirstRunReadme();
    // Returns only when the user chooses to stay.
    void ExitProgram();

    // Main window (double-click on the face, "隐藏", moves, the tray and Alt+D).
    void ToggleDisplayMode();
    void HideMainWindow();
    void OnMainWindowMoved();
    void OnTrayDoubleClick();
    // Alt+D: hides or shows the window directly, without a balloon.
    void ToggleMainWindow();
    void OnHotKey(int id);
    void ShowHelp();

    // Quick shutdown and the countdown window.
    void QuickShutdown(int minutes);
    void CancelQuickShutdown();
    void OpenCountdown();
    void CancelCountdown();

    void ToggleAllTasks();
    // F9: stops a ringing alarm, or else announces the time.
    void StopAlarmOrSpeak();
    // The task list window; brings an open one forward.
    void OpenTaskList();
    void RunDemo(int number);

    // Windows and players that are not part of the program yet; their menu items do nothing.
    void OpenSettings();
    void TogglePalette();
    void SyncNetworkTime();
    void ShowPlayer();
    void PlayPause();
    void StepSong(int direction);
    void StopPlayback();

    void AnnounceTime() override;
    void CheckDueTasks(int hour, int minute) override;
    void StartMidnightRebuild() override;
    void QueryWeather() override;
    bool IsMainWindowVisible() const override;
    void ShowClockFace(const std::string& text) override;
    void StopTickAndHideMainWindow() override;

    // The task scheduler (its table, due list and alarm).
    Scheduler& Tasks() { return m_scheduler; }

    ProgramState& State() { return m_state; }
    const Config& Settings() const { return m_config; }
    ClockContext Context() { return {m_state, m_config, m_platform}; }
    MainWindow& Window() { return *m_window; }
    const MainMenuForm& Menu() const { return m_menu; }
    const TrayMenuForm& TrayMenu() const { return m_trayItems; }
    MainTick& Tick() { return m_tick; }

private:
    // Refuses or replaces another running copy; false when this copy is to end.
    bool CheckSingleInstance();
    // Opens the task table; false when the scheduler cannot use it.
    bool OpenTaskTable();
    void RebuildDueList();
    void PlaceMainWindow();
    // Hides the main window; where neither the tray nor Alt+D could bring it back, it is
    // minimised instead, so the desktop's window list still reaches it.
    void ConcealMainWindow();
    void ShowTimePopup();
    void RegisterPlayerHotKeys();
    void RegisterClockHotKeys();
    void ConnectWindow();
    void ConnectMainMenu();
    void ConnectTrayMenu();
    // Check marks and enabled states of the menus, from the program state.
    void SyncMenuStates();

    Platform m_platform;
    ProgramState m_state;
    Config m_config;
    std::unique_ptr<MainWindow> m_window;
    MainMenuForm m_menu;
    QMenu m_trayMenu;
    TrayMenuForm m_trayItems;
    MainTick m_tick;
    Scheduler m_scheduler;
    QPointer<TaskListWindow> m_taskList;
};

} // namespace horavox
