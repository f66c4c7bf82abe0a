// How the clock writes times: padded for display, plain for comparisons.
#pragma once

#include "clock/platform/local_time.h"

#include <string>

namespace horavox {

// "7" → "07".
std::string TwoDigits(int value);

// hh:mm:ss for the clock face, for example 07:05:09.
std::string ClockFaceText(const LocalTime& time);

// hh:mm for the time notice, for example 08:05.
std::string TimeText(const LocalTime& time);

// "H:M" without leading zeros, as tasks store their time: 7:0, 12:30.
std::string HourMinuteText(int hour, int minute);

} // namespace horavox
