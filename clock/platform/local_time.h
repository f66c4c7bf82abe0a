// The local wall clock, read through an interface so tests can set the time.
#pragma once

namespace horavox {

struct LocalTime {
    int year = 2000;
    int month = 1;   // 1..12
    int day = 1;     // 1..31
    int hour = 0;    // 0..23
    int minute = 0;  // 0..59
    int second = 0;  // 0..59 (60 on a leap second)
    int weekday = 6; // 0 = Sunday .. 6 = Saturday

    // Minutes since 1970-01-01 00:00 of this wall-clock reading (no time zone applied), so
    // two readings can be compared and one minute apart is a difference of 1.
    long long MinuteIndex() const;
};

class SystemClock {
public:
    virtual ~SystemClock() = default;
    virtual LocalTime Now() const = 0;
};

// The operating system's local time.
class LocalSystemClock final : public SystemClock {
public:
    LocalTime Now() const override;
};

} // namespace horavox
