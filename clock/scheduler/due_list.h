// Today's due list: for each task due today its time text and record, built from the task
// table once a day (and after every change) so that the per-minute check never reads the table.
#pragma once

#include "clock/platform/local_time.h"
#include "clock/scheduler/task_table.h"

#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace horavox {

struct DueEntry {
    std::string time;     // the record's time text as stored
    int recordNumber = 0; // when the list was built
    int64_t identity = 0; // the record, whatever its number becomes
    int minuteOfDay = -1; // hour × 60 + minute when `time` is a text the clock can read, else -1

    bool operator==(const DueEntry&) const = default;
};

// The date as the task table writes it: 2013年1月5日.
std::string DateText(const LocalTime& day);
// "星期日" .. "星期六" for weekday 0 (Sunday) .. 6.
std::string_view WeekdayName(int weekday);
// The minute of the day that `time` names when it is exactly how the clock writes H:M (plain
// decimal numbers, no leading zeros: 7:5, 12:30), else -1.
int ClockMinute(std::string_view time);
// Whether a task with date rule `date` runs on `day`: a date (beginning with "2") on that date,
// a weekly rule ("每周…") on that weekday, anything else every day.
bool IsDueOn(std::string_view date, const LocalTime& day);

// The entries of every record due on `day`, in record order. The caller holds the table lock.
std::vector<DueEntry> BuildDueEntries(TaskTable& table, const LocalTime& day);

class DueList {
public:
    // Replaces the whole list at once, so a reader never sees half of it.
    void Replace(std::vector<DueEntry> entries);
    // The entries of minute H:M, in list order.
    std::vector<DueEntry> Collect(int hour, int minute) const;
    std::vector<DueEntry> All() const;

private:
    mutable std::mutex m_mutex;
    std::vector<DueEntry> m_entries;
};

} // namespace horavox
