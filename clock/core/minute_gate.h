// Decides in which tick the once-a-minute work (task check, chimes, midnight, weather) runs.
//
// The rule: a minute's work runs once, in the first tick that reads that minute, when that tick
// reads second 0 or when the previous tick read the minute just before. So a timer that fires a
// little late (8:00:01 after 7:59:59) still does the minute, one that fires twice in a second
// does it once, and a clock that jumps (suspend and resume, a manual change) does not replay the
// minutes it skipped: after a jump the next minute boundary starts the work again.
#pragma once

#include "clock/platform/local_time.h"

#include <optional>

namespace horavox {

class MinuteGate {
public:
    // True when the once-a-minute work is due in this tick.
    bool Enter(const LocalTime& now);

private:
    std::optional<long long> m_previousTickMinute;
    std::optional<long long> m_lastWorkedMinute;
};

} // namespace horavox
