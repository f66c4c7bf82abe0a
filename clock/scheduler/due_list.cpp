/*
 * Turns the task table's records into today's due list and keeps it behind a mutex for the
 * per-minute check. BuildDueEntries filters records with IsDueOn and parses each time once with
 * ClockMinute, so Collect compares only integers. Replace swaps in a whole new list, while Collect
 * and All hand out copies, so callers work on entries without holding the lock.
 */
#include "clock/scheduler/due_list.h"

#include <array>
#include <charconv>

namespace horavox {

std::string DateText(const LocalTime& day) {
    return std::to_string(day.year) + "年" + std::to_string(day.month) + "月" +
           std::to_string(day.day) + "日";
}

std::string_view WeekdayName(int weekday) {
    static constexpr std::array<std::string_view, 7> kNames = {
        "星期日", "星期一", "星期二", "星期三", "星期四", "星期五", "星期六"};
    // The weekday is reduced with % 7, so 7 names Sunday just as 0 does.
    return kNames[static_cast<size_t>(weekday % 7)];
}

int ClockMinute(std::string_view time) {
    const size_t colon = time.find(':');
    if (colon == std::string_view::npos) {
        return -1;
    }
    int hour = -1;
    int minute = -1;
    const char* end = time.data() + time.size();
    const auto [hourEnd, hourError] = std::from_chars(time.data(), time.data() + colon, hour);
    const auto [minuteEnd, minuteError] = std::from_chars(time.data() + colon + 1, end, minute);
    if (hourError != std::errc() || minuteError != std::errc() || hourEnd != time.data() + colon ||
        minuteEnd != end || hour < 0 || hour > 23 || minute < 0 || minute > 59) {
        return -1;
    }
    // 07:30 or +7:30 never match the clock's own texts.
    if (std::to_string(hour) + ":" + std::to_string(minute) != time) {
        return -1;
    }
    return hour * 60 + minute;
}

bool IsDueOn(std::string_view date, const LocalTime& day) {
    if (date.starts_with("2")) {
        return date == DateText(day);
    }
    if (date.starts_with("每周")) {
        return date == std::string(kWeeklyPrefix) + std::string(WeekdayName(day.weekday));
    }
    return true;
}

std::vector<DueEntry> BuildDueEntries(TaskTable& table, const LocalTime& day) {
    std::vector<DueEntry> entries;
    const int count = table.RecordCount();
    table.GoToFirst();
    // `record` counts positions from 1 in step with Skip, so it is the record number at build
    // time. The identity is what survives later renumbering.
    for (int record = 1; record <= count; ++record, table.Skip()) {
        if (IsDueOn(table.ReadText(kFieldDate), day)) {
            std::string time = table.ReadText(kFieldTime);
            // An unreadable time keeps -1, so it matches no valid minute in Collect.
            const int minute = ClockMinute(time);
            entries.push_back({std::move(time), record, table.CurrentIdentity(), minute});
        }
    }
    return entries;
}

void DueList::Replace(std::vector<DueEntry> entries) {
    const std::lock_guard lock(m_mutex);
    // The swap under the lock takes constant time, and readers see either the old list or the new
    // one, never a mix.
    m_entries.swap(entries);
}

std::vector<DueEntry> DueList::Collect(int hour, int minute) const {
    const int wanted = hour * 60 + minute;
    std::vector<DueEntry> due;
    const std::lock_guard lock(m_mutex);
    for (const DueEntry& entry : m_entries) {
        if (entry.minuteOfDay == wanted) {
            due.push_back(entry);
        }
    }
    return due;
}

std::vector<DueEntry> DueList::All() const {
    const std::lock_guard lock(m_mutex);
    return m_entries;
}

} // namespace horavox
