// The task scheduler: opens the task table, keeps today's due list, starts the tasks of each
// minute, carries out their actions on worker threads, and rings alarms and stops them (F9).
#pragma once

#include "clock/core/clock_context.h"
#include "clock/player/audio_player.h"
#include "clock/scheduler/due_list.h"
#include "clock/scheduler/task_table.h"

#include <atomic>
#include <string>
#include <string_view>

namespace horavox {

// What the scheduler needs from the program's main window.
class SchedulerHost {
public:
    virtual ~SchedulerHost() = default;
    // A shutdown task is under way: stop the main tick and hide the main window. Called from a
    // worker thread.
    virtual void StopTickAndHideMainWindow() = 0;
    // Speaks the time and shows the time notice.
    virtual void AnnounceTime() = 0;
};

inline constexpr std::string_view kTaskNoticePrefix = "任务提示";
inline constexpr std::string_view kShutdownWarning =
    "你设置了计划任务，50秒后，系统将关机，请保存自己的信息。";
inline constexpr std::string_view kAutoDeletedNotice = "任务执行完毕，已自动删除！";
inline constexpr std::string_view kToneMissingMessage = "没有找到mp3，请确认地址是否正确！！！";
inline constexpr std::string_view kToneUnplayableNotice = "mp3铃声不能播放。";
inline constexpr std::string_view kStopAlarmHint = " F9 键 退出 闹钟！";
inline constexpr std::string_view kInfoCaption = "信息：";
inline constexpr int kShutdownHideMs = 2000;
inline constexpr int kShutdownWarningMs = 50000;
inline constexpr int kStopAlarmHintMs = 5000;
inline constexpr int kAutoDeletedNoticeMs = 4000;

// The file of the default ring tone, "默认铃声", in the program folder.
std::string DefaultTonePath(const std::string& programFolder);

class Scheduler {
public:
    Scheduler(ClockContext context, SchedulerHost& host) : m_context(context), m_host(host) {}

    // Renames a legacy file "task" and opens "task.edb" in the program folder; false when the
    // scheduler cannot use it (the program then runs without tasks).
    bool OpenTaskTable();

    void RebuildDueList();
    void ClearDueList() { m_dueList.Replace({}); }
    std::vector<DueEntry> DueToday() const { return m_dueList.All(); }

    // The tick's once-a-minute check: when tasks are enabled, starts each task of minute H:M
    // on a worker thread of its own. Reads only the due list.
    void CheckDueTasks(int hour, int minute);
    // Worker-thread routine: the notice, the action, and the deletion when the task asks for it.
    void ExecuteTask(const DueEntry& entry);
    // Worker-thread routine: plays `tone` ("默认铃声" or a file path) once as the alarm.
    void RingAlarm(const std::string& tone);
    // F9: stops a ringing alarm, or else announces the time.
    void StopAlarmOrSpeak();
    StreamHandle AlarmChannel() const { return m_alarmChannel.load(); }

    // The task table with its lock, for the task windows.
    SharedTaskTable& Tasks() { return m_table; }
    const std::string& ProgramFolder() const { return m_context.state.programFolder; }

private:
    void ShutDown(const std::string& item);
    void SpeakWithAlarm();
    void DeleteExecuted(int64_t identity);

    ClockContext m_context;
    SchedulerHost& m_host;
    SharedTaskTable m_table;
    DueList m_dueList;
    std::atomic<StreamHandle> m_alarmChannel{0};
};

} // namespace horavox
