/*
 * Drives the program once per second. The minute gate decides whether this tick does the
 * per-minute work, and the shutdown countdown may end the program. Otherwise the face is redrawn,
 * and on a gated minute the chimes, the midnight rebuild and the weather checks run.
 */
#include "clock/core/main_tick.h"

#include "clock/core/time_texts.h"
#include "clock/settings/config_keys.h"

namespace horavox {

void MainTick::Run() {
    const LocalTime now = m_context.platform.clock.Now();
    const bool minuteWork = m_minuteGate.Enter(now);
    if (minuteWork) {
        // Task checks run before the countdown, so a due task still starts in the tick that ends
        // the program.
        m_targets.CheckDueTasks(now.hour, now.minute);
    }
    if (!CountDownShutdown()) {
        return;
    }
    if (m_targets.IsMainWindowVisible()) {
        m_targets.ShowClockFace(ClockFaceText(now));
    }
    if (minuteWork) {
        RunMinuteWork(now);
    }
}

bool MainTick::CountDownShutdown() {
    int& countdown = m_context.state.ShutdownCountdown;
    if (countdown == 0) {
        return true;
    }
    const int before = countdown;
    --countdown;
    // Warns once, when 60 seconds remain; the balloon then shows 60.
    if (before == 61) {
        m_context.platform.tray.ShowBalloon(std::string(kCountdownWarningPrefix) +
                                                std::to_string(countdown) +
                                                std::string(kCountdownWarningSuffix));
    }
    if (countdown == 0) {
        m_context.platform.power.Request(PowerAction::PowerOff, true);
        m_context.platform.eventLoop.Quit();
        // Once power-off is requested, the face update and the minute work are skipped.
        return false;
    }
    return true;
}

void MainTick::RunMinuteWork(const LocalTime& now) {
    const ProgramState& state = m_context.state;
    if (now.minute != 0) {
        if (now.minute == 30 && state.HalfHourChimeOn) {
            m_targets.AnnounceTime();
        }
        return;
    }
    if (state.HourlyChimeOn) {
        m_targets.AnnounceTime();
    }
    if (now.hour == 0) {
        m_targets.StartMidnightRebuild();
    }
    static constexpr int kWeatherHours[3] = {7, 12, 19};
    // A weather query needs both the slot's own switch and the global weather switch, and it runs
    // only at minute 0.
    for (size_t i = 0; i < 3; ++i) {
        if (state.WeatherTimes[i] == kOn && now.hour == kWeatherHours[i] &&
            m_context.config.IsOn(keys::kClock, keys::kWeatherOn)) {
            m_targets.QueryWeather();
        }
    }
}

} // namespace horavox
