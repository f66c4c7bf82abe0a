// A scheduler over the fake platform, an empty task table in a fresh program folder and a host
// that records what was asked of the main window. The clock reads Saturday 2013-01-05.
#pragma once

#include "clock/platform/fakes/fake_platform.h"
#include "clock/scheduler/scheduler.h"
#include "clock/scheduler/task_table_schema.h"
#include "tests/clock/temp_folder.h"

#include <gtest/gtest.h>

namespace horavox {

class RecordingHost final : public SchedulerHost {
public:
    void StopTickAndHideMainWindow() override { ++tickStops; }
    void AnnounceTime() override { ++announcements; }
    int tickStops = 0;
    int announcements = 0;
};

inline LocalTime Saturday(int hour = 0, int minute = 0, int second = 0) {
    LocalTime time;
    time.year = 2013;
    time.month = 1;
    time.day = 5;
    time.weekday = 6;
    time.hour = hour;
    time.minute = minute;
    time.second = second;
    return time;
}

class SchedulerFixture : public testing::Test {
protected:
    void SetUp() override {
        m_state.programFolder = m_folder.Path();
        m_state.tasksEnabled = true;
        m_fakes.clock.Set(Saturday());
        ASSERT_TRUE(CreateEmptyTaskTable(m_folder.File("task.edb")));
        ASSERT_TRUE(m_scheduler.OpenTaskTable());
    }

    void Add(const TaskRecord& record) { ASSERT_TRUE(m_scheduler.Tasks().Lock()->Append(record)); }
    // An open task for `item` on `date` at `time`.
    void AddOpen(const std::string& date, const std::string& time, const std::string& item,
                 bool autoDelete = false) {
        Add({date, time, std::string(kActionOpen), item, "", autoDelete});
    }
    std::vector<std::string> Items() {
        std::vector<std::string> items;
        const auto table = m_scheduler.Tasks().Lock();
        table->GoToFirst();
        for (int i = 1; i <= table->RecordCount(); ++i, table->Skip()) {
            items.push_back(table->ReadText(kFieldItem));
        }
        return items;
    }
    // Runs the minute's check as the tick does.
    void Tick(int hour, int minute) {
        LocalTime now = m_fakes.clock.Now();
        now.hour = hour;
        now.minute = minute;
        now.second = 0;
        m_fakes.clock.Set(now);
        m_scheduler.CheckDueTasks(hour, minute);
    }

    TempFolder m_folder;
    FakePlatform m_fakes;
    ProgramState m_state;
    Config m_config{m_folder.File("sys.ini")};
    RecordingHost m_host;
    Scheduler m_scheduler{ClockContext{m_state, m_config, m_fakes.View()}, m_host};
};

} // namespace horavox
