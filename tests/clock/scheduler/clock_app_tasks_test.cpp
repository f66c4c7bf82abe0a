// The scheduler inside the clock: the table opened at start-up, tasks fired by the main tick,
// the shutdown task stopping the tick, F9 without an alarm, and the task list window.
#include "clock/core/clock_app.h"
#include "clock/scheduler/task_list_window.h"
#include "clock/settings/config_keys.h"
#include "tests/clock/scheduler/scheduler_fixture.h"

#include <QApplication>
#include <QTimer>

namespace horavox {
namespace {

// Fixture that builds the whole ClockApp over fake platform parts, with a real empty task table
// and the tasks switch written to the config before the app exists.
class ClockAppTasksTest : public testing::Test {
protected:
    void SetUp() override {
        // The table file and the config entry are written before any App() call, so both are in
        // place when the app is constructed on first use.
        ASSERT_TRUE(CreateEmptyTaskTable(m_folder.File("task.edb")));
        m_config.Write(keys::kTasks, keys::kTasksOn, "真");
        m_fakes.clock.Set(Saturday(7, 59, 30));
    }
    ClockApp& App() {
        // Built lazily on the first call, so SetUp never constructs it and each test gets one
        // instance after that.
        if (!m_app) {
            m_app = std::make_unique<ClockApp>(m_fakes.View(),
                                               ProgramPaths{m_folder.Path(), "horavox"});
        }
        return *m_app;
    }
    void TickAt(int hour, int minute, int second) {
        m_fakes.clock.Set(Saturday(hour, minute, second));
        App().Tick().Run();
    }

    TempFolder m_folder;
    // Declared after m_folder because its file path comes from m_folder, and members initialize in
    // declaration order.
    Config m_config{m_folder.File("sys.ini")};
    FakePlatform m_fakes;
    std::unique_ptr<ClockApp> m_app;
};

TEST_F(ClockAppTasksTest, StartUpOpensTheTableAndTheTickFiresTasks) {
    ASSERT_TRUE(App().OnMainWindowCreated());
    EXPECT_EQ(m_fakes.tray.balloons[0].text, kTableOpenedMessage);
    EXPECT_FALSE(App().State().tasksStoppedChecked);
    ASSERT_TRUE(
        App().Tasks().Tasks().Lock()->Append({"每天", "8:0", "运行/打开", "/tmp/x", "", false}));
    // The record is appended after start-up built the due list, so the list is rebuilt to include
    // it.
    App().Tasks().RebuildDueList();
    // One second before 8:0 the task is not yet due, so nothing is opened.
    TickAt(7, 59, 59);
    EXPECT_TRUE(m_fakes.shell.opened.empty());
    TickAt(8, 0, 0);
    EXPECT_EQ(m_fakes.shell.opened, std::vector<std::string>{"/tmp/x"});
}

TEST_F(ClockAppTasksTest, AShutdownTaskStopsTheTickAndHidesTheWindow) {
    ASSERT_TRUE(App().OnMainWindowCreated());
    App().Window().show();
    // One tick runs before the task, so the timer is known to be active and the later stop is the
    // task's doing.
    App().Tick().Run();
    ASSERT_TRUE(App().Window().Form().timer->isActive());
    ASSERT_TRUE(
        App().Tasks().Tasks().Lock()->Append({"每天", "8:0", "关闭系统", "关机", "", false}));
    App().Tasks().RebuildDueList();
    // At 8:0 the shutdown task hides the window, stops the tick timer and sends exactly one
    // power-off request.
    TickAt(8, 0, 0);
    EXPECT_FALSE(App().Window().isVisible());
    EXPECT_FALSE(App().Window().Form().timer->isActive());
    ASSERT_EQ(m_fakes.power.requests.size(), 1u);
    EXPECT_EQ(m_fakes.power.requests[0].action, PowerAction::PowerOff);
}

TEST_F(ClockAppTasksTest, F9WithoutAnAlarmAnnouncesTheTime) {
    ASSERT_TRUE(App().OnMainWindowCreated());
    // Start-up balloons are cleared so the one checked comes from F9.
    m_fakes.tray.balloons.clear();
    App().StopAlarmOrSpeak();
    ASSERT_FALSE(m_fakes.tray.balloons.empty());
    EXPECT_EQ(m_fakes.tray.balloons.back().title, "现在时间是：");
}

TEST_F(ClockAppTasksTest, TheTaskListOpensOnce) {
    ASSERT_TRUE(App().OnMainWindowCreated());
    App().OpenTaskList();
    // The second call must not open another window; the loop counts visible task list windows and
    // closes each so none outlives the test.
    App().OpenTaskList();
    int shown = 0;
    for (QWidget* widget : QApplication::topLevelWidgets()) {
        if (qobject_cast<TaskListWindow*>(widget) != nullptr && widget->isVisible()) {
            ++shown;
            widget->close();
        }
    }
    EXPECT_EQ(shown, 1);
}

} // namespace
} // namespace horavox
