/*
 * Runs the scheduled tasks. The lock-guarded task table is read into today's due list, and the
 * minute check consults only that list, starting each matching entry on a worker thread.
 * ExecuteTask finds the record again by identity, copies it out and then acts without the lock.
 * Alarms publish their audio stream in the atomic m_alarmChannel so that F9 can stop the latest
 * one. Work touching GUI state is posted to the event loop, and long waits run on workers.
 */
#include "clock/scheduler/scheduler.h"

#include "clock/core/talking_clock.h"
#include "clock/scheduler/task_actions.h"

#include <filesystem>

namespace horavox {

std::string DefaultTonePath(const std::string& programFolder) {
    return programFolder + "/voice/默认铃声.mp3";
}

bool Scheduler::OpenTaskTable() {
    const std::string& folder = m_context.state.programFolder;
    AdoptLegacyTaskFile(folder);
    return m_table.Lock()->Open(folder + "/task.edb");
}

void Scheduler::RebuildDueList() {
    const LocalTime today = m_context.platform.clock.Now();
    std::vector<DueEntry> entries;
    {
        // The table lock ends with this block, before Replace takes the due list's own lock, so
        // the two locks are never held together.
        const auto table = m_table.Lock();
        entries = BuildDueEntries(*table, today);
    }
    m_dueList.Replace(std::move(entries));
}

void Scheduler::CheckDueTasks(int hour, int minute) {
    if (!m_context.state.tasksEnabled) {
        return;
    }
    for (DueEntry& entry : m_dueList.Collect(hour, minute)) {
        // Collect returns a copy, so each entry can be moved into its lambda. One worker per task
        // keeps a long action, such as the 52-second shutdown wait, from delaying the others.
        m_context.platform.workers.Start([this, entry = std::move(entry)] { ExecuteTask(entry); });
    }
}

void Scheduler::ExecuteTask(const DueEntry& entry) {
    TaskRecord task;
    {
        const auto table = m_table.Lock();
        // Found by identity: an earlier deletion may have renumbered it since the list was built.
        const int record = table->FindIdentity(entry.identity);
        // 0 means no record with that identity is left, so the task is dropped without a notice.
        if (record == 0) {
            return;
        }
        table->GoTo(record);
        // The record is copied out so that the action below runs without the table lock.
        task = ReadCurrentTask(*table);
    }
    Platform& platform = m_context.platform;
    platform.tray.ShowBalloon(std::string(kTaskNoticePrefix) + task.action + "\r\n备注：" +
                              task.note);
    if (task.action == kActionShutdown) {
        ShutDown(task.item);
    } else if (task.action == kActionOpen) {
        OpenItem(platform.shell, task.item);
    } else if (task.action == kActionCommand) {
        platform.shell.RunScript(task.item);
    } else if (task.action == kActionEndProcess) {
        EndProcesses(platform.processes, task.item);
    } else if (task.action == kActionAlarm) {
        SpeakWithAlarm();
        // Ringing runs on another worker, so this task can go on to its deletion without waiting
        // out the alarm's hint delay.
        platform.workers.Start([this, tone = task.item] { RingAlarm(tone); });
    }
    if (task.autoDelete) {
        DeleteExecuted(entry.identity);
    }
}

void Scheduler::ShutDown(const std::string& item) {
    Platform& platform = m_context.platform;
    m_host.StopTickAndHideMainWindow();
    platform.workers.Sleep(kShutdownHideMs);
    platform.tray.ShowBalloon(kShutdownWarning, BalloonIcon::Warning);
    platform.workers.Sleep(kShutdownWarningMs);
    // An item that names no known shutdown kind ends the wait without any power request.
    if (const std::optional<PowerAction> action = ShutdownActionFor(item)) {
        platform.power.Request(*action, false);
    }
}

void Scheduler::SpeakWithAlarm() {
    // The chime switches belong to the GUI thread; the decision is made there.
    m_context.platform.eventLoop.Post([this] {
        const ProgramState& state = m_context.state;
        if (!state.ChimeWithAlarm) {
            return;
        }
        // At the full and the half hour a switched-on chime speaks already.
        const int minute = m_context.platform.clock.Now().minute;
        // With the hourly chime on, for example, minute 0 returns here, so the time is not spoken
        // twice.
        const bool chimeSpeaks =
            (state.HourlyChimeOn || state.HalfHourChimeOn) && (minute == 0 || minute == 30);
        if (chimeSpeaks) {
            return;
        }
        m_context.platform.workers.Start([this] {
            const Platform& platform = m_context.platform;
            SpeakTime(m_context.state.VoiceFiles, platform.clock, platform.workers, platform.sound);
        });
    });
}

void Scheduler::DeleteExecuted(int64_t identity) {
    {
        const auto table = m_table.Lock();
        if (const int record = table->FindIdentity(identity); record != 0) {
            table->GoTo(record);
            table->Delete();
            table->Purge();
        }
    }
    RebuildDueList();
    m_context.platform.workers.Sleep(kAutoDeletedNoticeMs);
    m_context.platform.tray.ShowBalloon(kAutoDeletedNotice);
}

void Scheduler::RingAlarm(const std::string& tone) {
    Platform& platform = m_context.platform;
    const std::string path =
        tone == kDefaultTone ? DefaultTonePath(m_context.state.programFolder) : tone;
    std::error_code error;
    if (!std::filesystem::is_regular_file(path, error)) {
        // The message box is posted to the event loop so that it opens on the GUI thread rather
        // than on this worker.
        platform.eventLoop.Post([&platform] {
            platform.dialogs.MessageBox(std::string(kToneMissingMessage), std::string(kInfoCaption),
                                        MessageButtons::Ok, MessageIcon::Information);
        });
        return;
    }
    const StreamHandle alarm = platform.audio.Load(path);
    if (alarm == 0) {
        platform.tray.ShowBalloon(kToneUnplayableNotice, BalloonIcon::Error);
        return;
    }
    platform.audio.Play(alarm, true);
    // Publishing the new handle makes F9 stop this alarm rather than an older one.
    const StreamHandle previous = m_alarmChannel.exchange(alarm);
    // An earlier alarm that has rung out is of no more use; one still ringing plays on.
    if (previous != 0 && platform.audio.IsActive(previous) == 0) {
        platform.audio.FreeStream(previous);
    }
    platform.workers.Sleep(kStopAlarmHintMs);
    platform.tray.ShowBalloon(kStopAlarmHint);
}

void Scheduler::StopAlarmOrSpeak() {
    AudioPlayer& audio = m_context.platform.audio;
    StreamHandle alarm = m_alarmChannel.load();
    const int activity = audio.IsActive(alarm);
    if (activity == static_cast<int>(StreamActivity::Playing) ||
        activity == static_cast<int>(StreamActivity::Stalled)) {
        audio.Stop(alarm);
        audio.FreeStream(alarm);
        // The slot is cleared only if it still holds the stopped handle, so an alarm stored by
        // RingAlarm in the meantime is kept.
        m_alarmChannel.compare_exchange_strong(alarm, 0);
        return;
    }
    // Any other activity, including a stream that has rung out, falls through to announcing the
    // time.
    m_host.AnnounceTime();
}

} // namespace horavox
