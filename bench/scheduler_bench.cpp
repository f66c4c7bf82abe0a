// The scheduler's per-minute check and the rebuild of today's due list over a table of 10,000
// tasks, 500 of them due today.
#include "clock/platform/fakes/fake_platform.h"
#include "clock/scheduler/scheduler.h"
#include "clock/scheduler/task_table_schema.h"

#include <algorithm>
#include <benchmark/benchmark.h>
#include <filesystem>
#include <map>
#include <sqlite3.h>

namespace horavox {
namespace {

// kTasks / kDueToday is 20, so every 20th task is due.
constexpr int kTasks = 10000;
constexpr int kDueToday = 500;

// Counts the routines it is given without running them, so only the check is measured.
class CountingWorkers final : public Workers {
public:
    // Counts each routine without running it. The one-due benchmark checks this count.
    void Start(std::function<void()>) override { ++started; }
    void Sleep(int) override {}
    long long started = 0;
};

class NoHost final : public SchedulerHost {
public:
    void StopTickAndHideMainWindow() override {}
    void AnnounceTime() override {}
};

// A program folder whose task table holds the tasks: every 20th is due on Saturday
// 2013-01-05 (daily, weekly or dated) at a minute of its own, the others on other days.
class BenchProgram {
public:
    BenchProgram() {
        std::string pattern =
            (std::filesystem::temp_directory_path() / "horavox-bench-XXXXXX").string();
        // mkdtemp replaces the X's in place, which is why the pattern is held in a mutable string.
        m_folder = mkdtemp(pattern.data());
        const std::string path = m_folder + "/task.edb";
        CreateEmptyTaskTable(path);
        sqlite3* database = nullptr;
        sqlite3_open(path.c_str(), &database);
        // All 10,000 inserts run inside one transaction.
        sqlite3_exec(database, "BEGIN", nullptr, nullptr, nullptr);
        sqlite3_stmt* insert = nullptr;
        sqlite3_prepare_v2(
            database, "INSERT INTO task VALUES (?, ?, '运行/打开', '/usr/bin/true', 'note', 0)", -1,
            &insert, nullptr);
        static const char* kDueRules[] = {"每天", "每周的星期六", "2013年1月5日"};
        static const char* kOtherRules[] = {"每周的星期一", "2013年1月6日", "2012年12月31日"};
        for (int i = 0; i < kTasks; ++i) {
            // i % 3 picks the rule. Due tasks 0, 20 and 40 take rules 0, 2 and 1, so all three due
            // rules appear.
            const bool due = i % (kTasks / kDueToday) == 0;
            const std::string date = due ? kDueRules[i % 3] : kOtherRules[i % 3];
            // The due tasks take minutes of their own, every other minute from 0:00.
            const int minute = due ? (i / (kTasks / kDueToday)) * 2 : (i * 7) % 1440;
            const std::string time =
                std::to_string(minute / 60) + ":" + std::to_string(minute % 60);
            sqlite3_bind_text(insert, 1, date.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_bind_text(insert, 2, time.c_str(), -1, SQLITE_TRANSIENT);
            sqlite3_step(insert);
            // The statement is reset so that the next row can bind new values to it.
            sqlite3_reset(insert);
        }
        sqlite3_finalize(insert);
        sqlite3_exec(database, "COMMIT", nullptr, nullptr, nullptr);
        sqlite3_close(database);

        // The program state and the clock must be set before the table is opened and the due list
        // is built from it.
        m_state.programFolder = m_folder;
        m_state.tasksEnabled = true;
        LocalTime saturday;
        saturday.year = 2013;
        saturday.month = 1;
        saturday.day = 5;
        // Weekday 6 marks the date as a Saturday for the weekly rules.
        saturday.weekday = 6;
        m_fakes.clock.Set(saturday);
        m_scheduler.OpenTaskTable();
        m_scheduler.RebuildDueList();
    }
    ~BenchProgram() {
        std::error_code error;
        std::filesystem::remove_all(m_folder, error);
    }

    Scheduler& Tasks() { return m_scheduler; }
    CountingWorkers& Workers() { return m_workers; }

private:
    // Uses the fake platform but swaps in m_workers, so that starts reach the counter.
    Platform View() {
        const Platform fakes = m_fakes.View();
        return {fakes.clock, fakes.eventLoop, m_workers,    fakes.processes, fakes.power,
                fakes.dialogs, fakes.shell, fakes.sound, fakes.autostart, fakes.screen,
                fakes.tray,  fakes.hotKeys, fakes.audio};
    }

    std::string m_folder;
    FakePlatform m_fakes;
    // The fields above m_scheduler are declared first, so they already exist when its initializer
    // reads them.
    CountingWorkers m_workers;
    ProgramState m_state;
    Config m_config{"/nonexistent/sys.ini"};
    NoHost m_host;
    Scheduler m_scheduler{ClockContext{m_state, m_config, View()}, m_host};
};

// Built on first use and shared by all three benchmarks, so the table is filled only once.
BenchProgram& Program() {
    static BenchProgram program;
    return program;
}

// The usual tick: no task in this minute (0:01).
void BM_CheckDueTasksNothingDue(benchmark::State& state) {
    Scheduler& scheduler = Program().Tasks();
    // Proves that the fixture built the expected due list before anything is timed.
    if (scheduler.DueToday().size() != kDueToday) {
        state.SkipWithError("the due list does not hold the 500 tasks due today");
        return;
    }
    for (auto _ : state) {
        // Due minutes are all even, so 0:01 has none.
        scheduler.CheckDueTasks(0, 1);
    }
}
BENCHMARK(BM_CheckDueTasksNothingDue);

// A tick whose minute has one task due (its execution is started, not run).
void BM_CheckDueTasksOneDue(benchmark::State& state) {
    Scheduler& scheduler = Program().Tasks();
    // Groups today's entries by minute and takes the first minute that has a single task.
    std::map<int, int> perMinute;
    for (const DueEntry& entry : scheduler.DueToday()) {
        ++perMinute[entry.minuteOfDay];
    }
    const auto single = std::find_if(perMinute.begin(), perMinute.end(),
                                     [](const auto& minute) { return minute.second == 1; });
    if (single == perMinute.end()) {
        state.SkipWithError("no minute with exactly one task");
        return;
    }
    const int hour = single->first / 60;
    const int minute = single->first % 60;
    // The counter is shared with other benchmarks, so only the increase during this run counts.
    const long long before = Program().Workers().started;
    for (auto _ : state) {
        scheduler.CheckDueTasks(hour, minute);
    }
    // Expects exactly one start per iteration. Zero or two would mean the wrong minute, or a task
    // started twice.
    if (Program().Workers().started - before != static_cast<long long>(state.iterations())) {
        state.SkipWithError(("expected one task in " + std::to_string(hour) + ":" +
                             std::to_string(minute) + ", started " +
                             std::to_string(Program().Workers().started - before) + " for " +
                             std::to_string(state.iterations()))
                                .c_str());
    }
}
BENCHMARK(BM_CheckDueTasksOneDue);

void BM_RebuildDueList(benchmark::State& state) {
    Scheduler& scheduler = Program().Tasks();
    for (auto _ : state) {
        scheduler.RebuildDueList();
    }
    // Reports the due list's size after the last rebuild, which should stay 500.
    state.counters["due"] = static_cast<double>(scheduler.DueToday().size());
}
BENCHMARK(BM_RebuildDueList)->Unit(benchmark::kMillisecond);

} // namespace
} // namespace horavox

BENCHMARK_MAIN();
