// The task list with real widgets: the grid by tab, its numbering and sizes, deleting one or
// all tasks, the switch, and adding through the modal editor.
#include "clock/scheduler/task_editor_window.h"
#include "clock/scheduler/task_list_window.h"
#include "clock/settings/config_keys.h"
#include "tests/clock/scheduler/scheduler_fixture.h"

#include <QCheckBox>
#include <QLineEdit>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace horavox {
namespace {

// Fixture that builds one TaskListWindow on the fixture's state, config, fakes and scheduler, but
// only when a test first asks for it, so records added before that call are already in the table
// the window reads.
class TaskListWindowTest : public SchedulerFixture {
protected:
    // Built on the first call only; later calls return the same window until a test resets m_owner
    // and nulls m_window, after which the next call builds a new one that reads the config again.
    TaskListWindow& Window() {
        if (m_window == nullptr) {
            m_window =
                new TaskListWindow(ClockContext{m_state, m_config, m_fakes.View()}, m_scheduler);
            // Delete-on-close is turned off because m_owner deletes the window; with both, closing
            // it would delete the object a second time.
            m_window->setAttribute(Qt::WA_DeleteOnClose, false);
            m_owner.reset(m_window);
        }
        return *m_window;
    }
    const TaskListForm& Form() { return Window().Form(); }
    TaskGrid& Grid() { return Window().Grid(); }
    // Row 0 is the header, so the cells start at row 1; padding rows come back as empty strings,
    // so an 11-row grid always gives 10 cells.
    std::vector<std::string> Column(int column) {
        std::vector<std::string> cells;
        for (int row = 1; row < Grid().RowCount(); ++row) {
            cells.push_back(Grid().CellText(row, column));
        }
        return cells;
    }
    // Ten records, three of them alarms (records 2, 5 and 9).
    void AddTen() {
        // The time is "8:" plus the record number, so "8:6" identifies record 6; only record 9 has
        // its auto-delete flag set.
        for (int i = 1; i <= 10; ++i) {
            const bool alarm = i == 2 || i == 5 || i == 9;
            Add({"每天", "8:" + std::to_string(i), std::string(alarm ? kActionAlarm : kActionOpen),
                 "item" + std::to_string(i), "", i == 9});
        }
    }

    // Null means no window has been built yet.
    TaskListWindow* m_window = nullptr;
    // Owns the window, so it is destroyed when the test ends.
    std::unique_ptr<TaskListWindow> m_owner;
};

TEST_F(TaskListWindowTest, TheDesignAndTheAllTabOnOpening) {
    Add({"2013年1月5日", "7:30", "闹钟", "默认铃声", "起床", true});
    EXPECT_EQ(Window().windowTitle().toStdString(), "【Lumen Vale】 计划任务");
    EXPECT_EQ(Window().size(), QSize(845, 388));
    ASSERT_EQ(Form().tabs->count(), 6);
    EXPECT_EQ(Form().tabs->tabText(3).toStdString(), "运行DOS命令");
    // Index 5, the last tab, is current on opening; the next test shows it lists all ten records
    // whatever their action.
    EXPECT_EQ(Form().tabs->currentIndex(), 5);
    EXPECT_EQ(Form().grid->geometry(), QRect(40, 70, 760, 224));
    EXPECT_EQ(Window().findChild<QPushButton*>(QString::fromUtf8("按钮5"))->text().toStdString(),
              "全部删除");
    const char* headers[] = {"日期", "具体时间", "执行操作", "项目", "备注", "自动删除"};
    // Headers start at column 1 because column 0 holds the running row number.
    for (int column = 1; column <= 6; ++column) {
        EXPECT_EQ(Grid().CellText(0, column), headers[column - 1]);
    }
    const char* row[] = {"1", "2013年1月5日", "7:30", "闹钟", "默认铃声", "起床", "真"};
    for (int column = 0; column < 7; ++column) {
        EXPECT_EQ(Grid().CellText(1, column), row[column]);
    }
    // Columns 4 and 5 (item and note) are twice as wide as the date column.
    EXPECT_EQ(Grid().ColumnWidth(1), 100);
    EXPECT_EQ(Grid().ColumnWidth(4), 200);
    EXPECT_EQ(Grid().ColumnWidth(5), 200);
    // The cursor starts on the first data row, not on the header.
    EXPECT_EQ(Grid().CursorRow(), 1);
}

// The grid always shows at least five data rows under the header: 0 to 5 records give 6 rows, and
// each further record adds one, so 7 records give 8.
TEST_F(TaskListWindowTest, AtLeastFiveDataRowsShow) {
    struct Case {
        int records, rows;
    };
    for (const Case c : {Case{0, 6}, Case{2, 6}, Case{5, 6}, Case{6, 7}, Case{7, 8}}) {
        SCOPED_TRACE(c.records);
        // The window is kept across cases, so each case empties the table and calls FillTaskGrid
        // to redraw it.
        m_scheduler.Tasks().Lock()->Clear();
        for (int i = 0; i < c.records; ++i) {
            AddOpen("每天", "9:0", "x");
        }
        Window().FillTaskGrid();
        EXPECT_EQ(Grid().RowCount(), c.rows);
    }
}

// Tab 0 shows only the alarms, records 2, 5 and 9, numbered 1 to 3 rather than by record.
TEST_F(TaskListWindowTest, ATabShowsItsActionNumberedFromOne) {
    AddTen();
    Form().tabs->setCurrentIndex(0);
    // The row count follows the whole table (10 records plus the header), not the three rows the
    // tab fills.
    EXPECT_EQ(Grid().RowCount(), 11);
    EXPECT_EQ(Column(0), (std::vector<std::string>{"1", "2", "3", "", "", "", "", "", "", ""}));
    EXPECT_EQ(Column(4),
              (std::vector<std::string>{"item2", "item5", "item9", "", "", "", "", "", "", ""}));
    Form().tabs->setCurrentIndex(5);
    EXPECT_EQ(Column(0)[9], "10");
    EXPECT_EQ(Column(4)[9], "item10");
    Form().tabs->setCurrentIndex(4);
    // None of the ten records appears on tab 4, so its first data row is blank.
    EXPECT_EQ(Grid().CellText(1, 1), "");
}

// Row 2 on the alarm tab is the second alarm, record 5, so the tab's row has to be mapped back to
// its record before deleting.
TEST_F(TaskListWindowTest, DeletingTheSecondAlarmDeletesItsRecord) {
    AddTen();
    m_scheduler.RebuildDueList();
    Form().tabs->setCurrentIndex(0);
    Grid().SetCursor(2, 1);
    // Answer queued for the confirmation box that the delete opens.
    m_fakes.dialogs.answers = {MessageResult::Yes};
    Form().remove->click();
    EXPECT_EQ(m_fakes.dialogs.boxes.back().text, "是否删除选中项？");
    EXPECT_EQ(m_fakes.dialogs.boxes.back().caption, "信息：");
    const std::vector<std::string> items = Items();
    EXPECT_EQ(items.size(), 9u);
    EXPECT_EQ(std::count(items.begin(), items.end(), "item5"), 0);
    EXPECT_EQ(Column(4)[1], "item9");
    // The due list is rebuilt in record order without record 5: index 4 is now record 6, "8:6".
    EXPECT_EQ(m_scheduler.DueToday().size(), 9u);
    EXPECT_EQ(m_scheduler.DueToday()[4].time, "8:6");
}

// Three guards: an empty table gives a tray notice and no dialog, a No keeps the record, and a
// cursor on a padding row (row 3 with one record) deletes nothing even after a Yes.
TEST_F(TaskListWindowTest, DeletingNeedsRecordsAYesAndARowWithData) {
    Form().remove->click();
    EXPECT_EQ(m_fakes.tray.Texts().back(), "暂无记录，请添加！");
    EXPECT_TRUE(m_fakes.dialogs.boxes.empty());

    AddOpen("每天", "9:0", "only");
    Window().FillTaskGrid();
    m_fakes.dialogs.answers = {MessageResult::No};
    Form().remove->click();
    EXPECT_EQ(Items().size(), 1u);

    Grid().SetCursor(3, 1);
    m_fakes.dialogs.answers = {MessageResult::Yes};
    Form().remove->click();
    EXPECT_EQ(m_fakes.tray.Texts().back(),
              "此行没有数据，请把鼠标定位到有数据的一行在执行删除命令！");
    EXPECT_EQ(Items().size(), 1u);
}

// Record 1 auto-deletes when it runs at 8:00, so the grid still shows three rows while the table
// has two; deleting grid row 2 must remove "shown second", the task it shows, not what is now
// record 2.
TEST_F(TaskListWindowTest, ARowStaysWithItsTaskWhenARunningTaskRenumbersTheTable) {
    AddOpen("每天", "8:0", "runs and goes", true);
    AddOpen("每天", "9:0", "shown second");
    AddOpen("每天", "9:0", "shown third");
    Window().FillTaskGrid();
    m_scheduler.RebuildDueList();
    Tick(8, 0); // deletes record 1 while the grid still shows it
    Grid().SetCursor(2, 1);
    m_fakes.dialogs.answers = {MessageResult::Yes};
    Form().remove->click();
    EXPECT_EQ(Items(), std::vector<std::string>{"shown third"});
}

// Delete-all asks first as well; after a Yes the table and due list are empty and the grid is back
// to six blank rows.
TEST_F(TaskListWindowTest, DeletingAllAfterAYes) {
    AddTen();
    m_scheduler.RebuildDueList();
    m_fakes.dialogs.answers = {MessageResult::No};
    Form().removeAll->click();
    EXPECT_EQ(Items().size(), 10u);
    m_fakes.dialogs.answers = {MessageResult::Yes};
    Form().removeAll->click();
    EXPECT_EQ(m_fakes.dialogs.boxes.back().text, "是否全部删除？");
    EXPECT_TRUE(Items().empty());
    EXPECT_TRUE(m_scheduler.DueToday().empty());
    EXPECT_EQ(Grid().RowCount(), 6);
    EXPECT_EQ(Grid().CellText(1, 1), "");
}

// Clicking the check box only shows a balloon; the config key changes when quit is pressed, and
// closing through the title bar writes nothing.
TEST_F(TaskListWindowTest, TheSwitchIsWrittenOnlyByQuit) {
    m_config.Write(keys::kTasks, keys::kTasksOn, "真");
    EXPECT_TRUE(Form().tasksOn->isChecked());
    Form().tasksOn->click();
    EXPECT_EQ(m_fakes.tray.balloons.back().text, "你已经取消所有任务！");
    EXPECT_EQ(m_fakes.tray.balloons.back().icon, BalloonIcon::Warning);
    EXPECT_EQ(m_config.Read(keys::kTasks, keys::kTasksOn), "真");
    EXPECT_TRUE(m_state.tasksEnabled); // the running switch waits for the next settings load
    Form().quit->click();
    EXPECT_EQ(m_config.Read(keys::kTasks, keys::kTasksOn), "假");
    EXPECT_FALSE(Window().isVisible());

    // Dropping the window makes the next Window() call build a new one, which reads the switch
    // back as off.
    m_owner.reset();
    m_window = nullptr;
    EXPECT_FALSE(Form().tasksOn->isChecked());
    Form().tasksOn->click();
    EXPECT_EQ(m_fakes.tray.balloons.back().text, "选中此项，将开启所有任务！");
    Window().close(); // the title bar: nothing written
    EXPECT_EQ(m_config.Read(keys::kTasks, keys::kTasksOn), "假");
}

// With the table closed the grid still pads to six rows, but even the header cells are empty, and
// delete reports that there are no records.
TEST_F(TaskListWindowTest, WithoutATableTheGridIsEmpty) {
    m_scheduler.Tasks().Lock()->Close();
    EXPECT_EQ(Grid().RowCount(), 6);
    EXPECT_EQ(Grid().CellText(0, 1), "");
    Form().remove->click();
    EXPECT_EQ(m_fakes.tray.Texts().back(), "暂无记录，请添加！");
}

// The hook runs while the modal editor is open, so the add click returns only after it has set the
// hour, added and closed; the minutes come from the editor's starting value, since the hook leaves
// them alone.
TEST_F(TaskListWindowTest, AddingGoesThroughTheModalEditorAndRefillsTheGrid) {
    Window().onEditorShown = [](TaskEditorWindow& editor) {
        editor.Form().hour->setText("6");
        editor.Form().add->click();
        editor.close();
    };
    Form().add->click();
    EXPECT_EQ(Grid().CellText(1, 2), "6:30");
    EXPECT_EQ(m_scheduler.DueToday().size(), 1u);
}

} // namespace
} // namespace horavox
