/*
 * Formats LocalTime values as zero-padded display texts and builds the unpadded H:M text that
 * tasks are compared with.
 */
#include "clock/core/time_texts.h"

namespace horavox {

std::string TwoDigits(int value) {
    // Only values below 10 are padded, so 59 stays 59.
    return (value < 10 ? "0" : "") + std::to_string(value);
}

std::string ClockFaceText(const LocalTime& time) {
    return TwoDigits(time.hour) + ":" + TwoDigits(time.minute) + ":" + TwoDigits(time.second);
}

std::string TimeText(const LocalTime& time) {
    return TwoDigits(time.hour) + ":" + TwoDigits(time.minute);
}

std::string HourMinuteText(int hour, int minute) {
    return std::to_string(hour) + ":" + std::to_string(minute);
}

} // namespace horavox
