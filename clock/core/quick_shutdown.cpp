/*
 * Sets and clears the delayed power-off by writing ShutdownCountdown in seconds, updating the
 * matching menu-check fields and telling the user through a tray balloon. The countdown window's
 * helpers turn its amount and unit text into the summary line and into the seconds that
 * StartCountdown stores.
 */
#include "clock/core/quick_shutdown.h"

#include <climits>

namespace horavox {

namespace {

std::string DelayText(int minutes) {
    // Only whole hours are shown: 90 minutes gives 1小时后, and 45 gives 45分钟后.
    return minutes < 60 ? std::to_string(minutes) + "分钟后" : std::to_string(minutes / 60) + "小时后";
}

} // namespace

void QuickShutdown(ClockContext context, int minutes) {
    // 30 minutes becomes 1800 seconds.
    context.state.ShutdownCountdown = minutes * 60;
    context.state.quickShutdownMinutes = minutes;
    context.platform.tray.ShowBalloon("系统将在" + DelayText(minutes) + "关闭", BalloonIcon::Warning);
}

void CancelQuickShutdown(ClockContext context) {
    // Returning early means no cancellation balloon appears when nothing is pending.
    if (context.state.ShutdownCountdown == 0) {
        return;
    }
    context.state.quickShutdownMinutes = 0;
    context.state.ShutdownCountdown = 0;
    context.platform.tray.ShowBalloon("自动关机已取消！", BalloonIcon::Information);
}

void CancelCountdown(ClockContext context) {
    context.platform.tray.ShowBalloon("倒计时关机已经取消", BalloonIcon::Information);
    context.state.ShutdownCountdown = 0;
    context.state.countdownChecked = false;
}

std::string CountdownSummary(const std::string& amount, const std::string& unit) {
    return "系统在" + amount + unit + "后关闭";
}

std::string AmountForUnit(const std::string& unit) {
    if (unit == "分钟") {
        return "60";
    }
    if (unit == "秒") {
        return "3600";
    }
    return "1";
}

int CountdownSeconds(const std::string& amount, const std::string& unit) {
    // Any unit other than 小时 and 分钟, including 秒, counts as seconds.
    const double factor = unit == "小时" ? 3600.0 : unit == "分钟" ? 60.0 : 1.0;
    const double seconds = TextToNumber(amount) * factor;
    // A negative count would never reach 0, a huge one would overflow: neither is a delay.
    if (!(seconds > 0)) {
        return 0;
    }
    // 2.5 小时 gives 9000; a fractional result such as 1.7 seconds is cut to 1 by the cast.
    return seconds >= INT_MAX ? INT_MAX : static_cast<int>(seconds);
}

void StartCountdown(ClockContext context, const std::string& amount, const std::string& unit) {
    context.platform.tray.ShowBalloon(CountdownSummary(amount, unit), "警告！",
                                      static_cast<int>(BalloonIcon::Warning));
    context.state.countdownChecked = true;
    context.state.ShutdownCountdown = CountdownSeconds(amount, unit);
}

} // namespace horavox
