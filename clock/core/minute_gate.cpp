/*
 * Keeps two minute indexes: the previous tick's, updated on every call, and the last worked one,
 * updated only when the gate opens.
 */
#include "clock/core/minute_gate.h"

namespace horavox {

bool MinuteGate::Enter(const LocalTime& now) {
    const long long minute = now.MinuteIndex();
    // On the first call there is no previous minute, so only second 0 opens the gate.
    const bool continuous = m_previousTickMinute && *m_previousTickMinute == minute - 1;
    m_previousTickMinute = minute;
    if (m_lastWorkedMinute == minute) {
        return false;
    }
    if (now.second != 0 && !continuous) {
        return false;
    }
    m_lastWorkedMinute = minute;
    return true;
}

} // namespace horavox
