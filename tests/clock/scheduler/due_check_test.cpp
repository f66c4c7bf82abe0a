// Today's due list and the per-minute check: date rules, time texts, the switch, several tasks
// in one minute, midnight, and deletions that renumber the table under running tasks.
#include "tests/clock/scheduler/scheduler_fixture.h"

namespace horavox {
namespace {

using DueCheckTest = SchedulerFixture;

// Each date text against Saturday 2013-01-05: a full date needs unpadded month and day and the
// right year, a weekly rule needs "每周的" before the weekday name, and the other listed texts give
// the results shown, including true for the empty text.
TEST(DueRules, DateRulesOnSaturdayTheFifth) {
    struct Case {
        const char* date;
        bool due;
    };
    const Case cases[] = {
        {"2013年1月5日", true},
        {"2013年1月6日", false},
        {"2013年01月05日", false},
        {"2012年1月5日", false},
        {"每周的星期六", true},
        {"每周的星期日", false},
        {"每周星期六", false},
        {"每天", true},
        {"明天", true},
        {"", true},
        {"1月5日", true},
        {"2", false},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(IsDueOn(c.date, Saturday()), c.due) << c.date;
    }
    // Sunday is weekday 0, where Saturday() uses 6.
    LocalTime sunday = Saturday();
    sunday.day = 6;
    sunday.weekday = 0;
    EXPECT_TRUE(IsDueOn("每周的星期日", sunday));
    // DateText writes the unpadded form, the same form IsDueOn accepts.
    EXPECT_EQ(DateText(sunday), "2013年1月6日");
}

// ClockMinute returns hour × 60 + minute for unpadded "H:M", e.g. "7:30" → 7 × 60 + 30 = 450 and
// "23:59" → 1439, and -1 for padded, out-of-range, signed, blank-trailing or malformed text.
TEST(DueRules, OnlyTheClocksOwnTimeTextsMatch) {
    struct Case {
        const char* time;
        int minute;
    };
    const Case cases[] = {{"7:30", 450}, {"07:30", -1},   {"12:0", 720}, {"12:00", -1},
                          {"0:0", 0},    {"23:59", 1439}, {"24:0", -1},  {"7:60", -1},
                          {"7", -1},     {"7:5 ", -1},    {"+7:5", -1},  {"7::5", -1},
                          {"", -1},      {"-1:5", -1}};
    for (const Case& c : cases) {
        EXPECT_EQ(ClockMinute(c.time), c.minute) << c.time;
    }
}

// Record 2 is for Sunday and drops out; the other three keep their record order.
TEST_F(DueCheckTest, TheListHoldsTodaysTasksInRecordOrder) {
    AddOpen("每天", "7:30", "a");
    AddOpen("2013年1月6日", "7:30", "b");
    AddOpen("每周的星期六", "07:30", "c");
    AddOpen("2013年1月5日", "12:0", "d");
    m_scheduler.RebuildDueList();
    const std::vector<DueEntry> due = m_scheduler.DueToday();
    ASSERT_EQ(due.size(), 3u);
    EXPECT_EQ(due[0].recordNumber, 1);
    // The padded time text is kept in the list as written even though it can never match a minute.
    EXPECT_EQ(due[1].time, "07:30");
    EXPECT_EQ(due[1].recordNumber, 3);
    EXPECT_EQ(due[2].recordNumber, 4);

    // At 7:30 only record 1 fires, since ClockMinute("07:30") is -1.
    Tick(7, 30);
    EXPECT_EQ(m_fakes.shell.opened, std::vector<std::string>{"a"}); // 07:30 never fires
    Tick(12, 0);
    EXPECT_EQ(m_fakes.shell.opened, (std::vector<std::string>{"a", "d"}));
}

TEST_F(DueCheckTest, TwoTasksInOneMinuteBothFireEachWithItsNotice) {
    // Both 8:0 tasks get a worker and a notice; the notice is "任务提示", the action, "\r\n备注：" and
    // the note, which is empty for the second.
    Add({"每天", "8:0", std::string(kActionOpen), "first", "早上好", false});
    Add({"每天", "8:0", std::string(kActionOpen), "second", "", false});
    // The 8:1 task is in the list but not due at 8:0, so the worker count stays 2.
    AddOpen("每天", "8:1", "later");
    m_scheduler.RebuildDueList();
    Tick(8, 0);
    EXPECT_EQ(m_fakes.workers.started, 2);
    EXPECT_EQ(m_fakes.shell.opened, (std::vector<std::string>{"first", "second"}));
    EXPECT_EQ(m_fakes.tray.Texts(), (std::vector<std::string>{"任务提示运行/打开\r\n备注：早上好",
                                                              "任务提示运行/打开\r\n备注："}));
}

TEST_F(DueCheckTest, WithTasksSwitchedOffNothingFiresButTheListIsKept) {
    AddOpen("每天", "8:0", "a");
    // The switch is read at check time, not at build time: the list still holds the task, and
    // ticking the same minute again fires it once the switch is on.
    m_state.tasksEnabled = false;
    m_scheduler.RebuildDueList();
    Tick(8, 0);
    EXPECT_TRUE(m_fakes.shell.opened.empty());
    EXPECT_EQ(m_scheduler.DueToday().size(), 1u);
    m_state.tasksEnabled = true;
    Tick(8, 0);
    EXPECT_EQ(m_fakes.shell.opened.size(), 1u);
}

// Both tasks are at 0:0. The clock moves to Sunday but the list still holds Saturday's entries, so
// the first 0:0 check fires "saturday"; after the rebuild the same minute fires "sunday".
TEST_F(DueCheckTest, AtMidnightTheCheckUsesYesterdaysListBeforeTheRebuild) {
    AddOpen("2013年1月5日", "0:0", "saturday");
    AddOpen("2013年1月6日", "0:0", "sunday");
    m_scheduler.RebuildDueList();
    LocalTime sunday = Saturday();
    sunday.day = 6;
    sunday.weekday = 0;
    m_fakes.clock.Set(sunday);
    Tick(0, 0);
    m_scheduler.RebuildDueList();
    EXPECT_EQ(m_fakes.shell.opened, std::vector<std::string>{"saturday"});
    Tick(0, 0);
    EXPECT_EQ(m_fakes.shell.opened, (std::vector<std::string>{"saturday", "sunday"}));
}

// Record 2 deletes itself after running at 8:0; the table renumbers so "four" becomes record 3,
// and the due list's entry follows it.
TEST_F(DueCheckTest, AutoDeletingRecordTwoOfFourKeepsRecordFourDue) {
    AddOpen("每天", "9:0", "one");
    AddOpen("每周的星期六", "8:0", "two", true);
    AddOpen("每天", "10:0", "three");
    AddOpen("2013年1月5日", "12:30", "four");
    m_scheduler.RebuildDueList();
    Tick(8, 0);
    EXPECT_EQ(Items(), (std::vector<std::string>{"one", "three", "four"}));
    EXPECT_EQ(m_scheduler.DueToday().back().recordNumber, 3);
    EXPECT_EQ(m_fakes.workers.sleeps, std::vector<int>{4000});
    EXPECT_EQ(m_fakes.tray.Texts().back(), "任务执行完毕，已自动删除！");
    // "four" still fires at 12:30 under its new number 3.
    Tick(12, 30);
    EXPECT_EQ(m_fakes.shell.opened, (std::vector<std::string>{"two", "four"}));
}

// goes1 and goes2 are records 2 and 3; once goes1 is deleted goes2 is record 2, and it must still
// delete itself rather than keep2.
TEST_F(DueCheckTest, TwoSelfDeletingTasksInOneMinuteEachDeleteThemselves) {
    AddOpen("每天", "9:0", "keep1");
    AddOpen("每天", "8:0", "goes1", true);
    AddOpen("每天", "8:0", "goes2", true);
    AddOpen("每天", "9:0", "keep2");
    m_scheduler.RebuildDueList();
    // The first deletion renumbers the table before the second task deletes itself.
    Tick(8, 0);
    EXPECT_EQ(Items(), (std::vector<std::string>{"keep1", "keep2"}));
    EXPECT_EQ(m_fakes.shell.opened, (std::vector<std::string>{"goes1", "goes2"}));
}

// Record 1 is deleted and purged after the list was built; the check runs "kept" and skips the
// stale entry.
TEST_F(DueCheckTest, ATaskDeletedAfterTheListWasBuiltDoesNotRun) {
    AddOpen("每天", "8:0", "deleted");
    AddOpen("每天", "8:0", "kept");
    m_scheduler.RebuildDueList();
    {
        const auto table = m_scheduler.Tasks().Lock();
        table->GoTo(1);
        table->Delete();
        table->Purge();
    }
    Tick(8, 0);
    EXPECT_EQ(m_fakes.shell.opened, std::vector<std::string>{"kept"});
}

// With no table file in the program folder opening fails, the due list stays empty and appends
// fail.
TEST_F(DueCheckTest, TheTableOpensOnlyWhenTheFileIsThereAndTakesTheLegacyName) {
    TempFolder empty;
    m_state.programFolder = empty.Path();
    EXPECT_FALSE(m_scheduler.OpenTaskTable());
    m_scheduler.RebuildDueList();
    EXPECT_TRUE(m_scheduler.DueToday().empty());
    EXPECT_FALSE(m_scheduler.Tasks().Lock()->Append({}));

    // A file named only "task" opens, and afterwards "task.edb" exists in the folder.
    ASSERT_TRUE(CreateEmptyTaskTable(empty.File("task")));
    EXPECT_TRUE(m_scheduler.OpenTaskTable());
    EXPECT_TRUE(std::filesystem::exists(empty.File("task.edb")));
}

} // namespace
} // namespace horavox
