// The clock program: owns the shared state, the settings file and the main window, runs the
// start-up sequence and the exit procedure, and routes the tick to the rest of the program.
#pragma once

#include "clock/core/clock_context.h"
#include "clock/core/main_tick.h"
#include "clock/core/main_window.h"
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

    void AnnounceTime() override;
    void CheckDueTasks(int hour, int minute) override;
    void StartMidnightRebuild() override;
    void QueryWeather() override;
    bool IsMainWindowVisible() const override;
    void ShowClockFace(const std::string& text) override;
    void StopTickAndHideMainWindow() override;

    // The scheduler: ToggleAllTasks() for the tray item "停止所有任务", StopAlarmOrSpeak() for F9.
    Scheduler& Tasks() { return m_scheduler; }
    // The task list window ("计划任务", "查看任务"); brings an open one forward.
    void OpenTaskList();

    ProgramState& State() { return m_state; }
    const Config& Settings() const { return m_config; }
    ClockContext Context() { return {m_state, m_config, m_platform}; }
    MainWindow& Window() { return *m_window; }
    MainTick& Tick() { return m_tick; }

private:
    // Refuses or replaces another running copy; false when this copy is to end.
    bool CheckSingleInstance();
    // Opens the task table; false when the scheduler cannot use it.
    bool OpenTaskTable();
    void RebuildDueList();
    void PlaceMainWindow();
    void ShowTimePopup();

    Platform m_platform;
    ProgramState m_state;
    Config m_config;
    std::unique_ptr<MainWindow> m_window;
    QMenu m_trayMenu;
    MainTick m_tick;
    Scheduler m_scheduler;
    QPointer<TaskListWindow> m_taskList;
};

} // namespace horavox
