// The one-second heartbeat: task check, shutdown countdown, clock face, chimes, midnight and
// the daily weather notices.
#pragma once

#include "clock/core/clock_context.h"
#include "clock/core/minute_gate.h"

#include <string>

namespace horavox {

// What the tick drives in the rest of the program.
class TickTargets {
public:
    virtual ~TickTargets() = default;
    // Starts each task due in minute H:M (when tasks are enabled).
    virtual void CheckDueTasks(int hour, int minute) = 0;
    virtual void AnnounceTime() = 0;
    // Rebuilds today's due list on a worker thread.
    virtual void StartMidnightRebuild() = 0;
    virtual void QueryWeather() = 0;
    virtual bool IsMainWindowVisible() const = 0;
    virtual void ShowClockFace(const std::string& text) = 0;
};

inline constexpr std::string_view kCountdownWarningPrefix = "警告：系统将在";
inline constexpr std::string_view kCountdownWarningSuffix =
    "后关闭，请保存所需信息！放置丢失必要的信息";

class MainTick {
public:
    MainTick(ClockContext context, TickTargets& targets) : m_context(context), m_targets(targets) {}

    // One tick; called every 1000 ms on the GUI thread.
    void Run();

private:
    // Counts a pending shutdown down; false when the program is ending.
    bool CountDownShutdown();
    void RunMinuteWork(const LocalTime& now);

    ClockContext m_context;
    TickTargets& m_targets;
    MinuteGate m_minuteGate;
};

} // namespace horavox
