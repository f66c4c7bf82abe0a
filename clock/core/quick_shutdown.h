// Shutting the machine down after a delay: the "快捷关机" items and the countdown window's
// settings. Both only set ShutdownCountdown, which the tick counts down.
#pragma once

#include "clock/core/clock_context.h"

#include <string>

namespace horavox {

// One of the "快捷关机" items: 15, 30, 60 or 120 minutes.
void QuickShutdown(ClockContext context, int minutes);
// "快捷关机" → "取消": only acts while a shutdown is pending.
void CancelQuickShutdown(ClockContext context);
// The tray item "取消关机".
void CancelCountdown(ClockContext context);

// The countdown window's summary: 系统在1小时后关闭.
std::string CountdownSummary(const std::string& amount, const std::string& unit);
// The amount a change to `unit` puts in place: about one hour in each unit.
std::string AmountForUnit(const std::string& unit);
// Seconds for an amount of "小时", "分钟" or "秒"; fractions are cut, an amount that is not a
// number (or is negative) gives 0.
int CountdownSeconds(const std::string& amount, const std::string& unit);
// "确定" in the countdown window.
void StartCountdown(ClockContext context, const std::string& amount, const std::string& unit);

} // namespace horavox
