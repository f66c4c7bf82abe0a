/*
 * Shows the scheduler's task table in a grid filtered by the current tab, and turns the window's
 * buttons into changes to that table. Each fill copies the matching records and their identities
 * out while holding the table lock, then draws the grid after releasing it. m_rowTasks keeps the
 * identity behind each grid row, so a later deletion can find its record again. Each table change
 * takes the lock, tells the scheduler to rebuild or clear its due list, and is followed by a fresh
 * fill.
 */
#include "clock/scheduler/task_list_window.h"

#include "clock/scheduler/task_editor_window.h"
#include "clock/settings/config_keys.h"

#include <QCheckBox>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>
#include <QTimer>

namespace horavox {

namespace {

// The action word of the records a filtered tab shows (tabs 3 and 4 differ from their captions).
constexpr std::array<std::string_view, 5> kTabActions = {kActionAlarm, kActionShutdown, kActionOpen,
                                                         kActionCommand, kActionEndProcess};
// Smallest grid height, header row included, so a short or empty list still shows blank rows below
// the header.
constexpr int kMinimumGridRows = 6;

// A record copied out under the lock together with its identity, so the grid can be drawn after
// the lock is released.
struct ShownTask {
    TaskRecord task;
    int64_t identity;
};

} // namespace

TaskListWindow::TaskListWindow(ClockContext context, Scheduler& scheduler, QWidget* parent)
    : QWidget(parent, Qt::Window), m_context(context), m_scheduler(scheduler),
      m_form(BuildTaskListForm(*this)), m_grid(*m_form.grid) {
    setObjectName("taskList");
    setAttribute(Qt::WA_DeleteOnClose);
    m_form.tasksOn->setChecked(m_context.config.IsOn(keys::kTasks, keys::kTasksOn));
    // This is set before the currentChanged connection below, so it cannot trigger a fill of its
    // own; the explicit fill follows.
    m_form.tabs->setCurrentIndex(kAllTasksTab);
    FillTaskGrid();

    connect(m_form.tabs, &QTabWidget::currentChanged, this, &TaskListWindow::FillTaskGrid);
    connect(m_form.add, &QPushButton::clicked, this, &TaskListWindow::OpenEditor);
    connect(m_form.remove, &QPushButton::clicked, this, &TaskListWindow::DeleteSelected);
    connect(m_form.removeAll, &QPushButton::clicked, this, &TaskListWindow::DeleteAll);
    connect(m_form.quit, &QPushButton::clicked, this, &TaskListWindow::SaveSwitchAndClose);
    connect(m_form.tasksOn, &QCheckBox::clicked, this, &TaskListWindow::SwitchClicked);
}

void TaskListWindow::FillTaskGrid() {
    const int tab = m_form.tabs->currentIndex();
    std::vector<std::string> fieldNames;
    std::vector<ShownTask> shown;
    int records = 0;
    {
        const auto table = m_scheduler.Tasks().Lock();
        table->GoToFirst();
        records = table->RecordCount();
        for (int field = 1; field <= table->FieldCount(); ++field) {
            fieldNames.push_back(table->FieldName(field));
        }
        // Walks records 1..N by advancing the current position; kAllTasksTab keeps every record,
        // and any other tab keeps only the records whose action equals kTabActions at that tab's
        // index.
        for (int record = 1; record <= records; ++record, table->Skip()) {
            if (tab == kAllTasksTab ||
                table->ReadText(kFieldAction) == kTabActions[static_cast<size_t>(tab)]) {
                shown.push_back({ReadCurrentTask(*table), table->CurrentIdentity()});
            }
        }
    }
    m_rowTasks.clear();
    m_grid.Reset();
    // The height comes from the total record count, not the number shown, plus one header row: 3
    // records give 6 rows (the minimum), 8 give 9.
    m_grid.SetRowCount(records > kMinimumGridRows - 1 ? records + 1 : kMinimumGridRows);
    for (size_t field = 0; field < fieldNames.size(); ++field) {
        // Row 0 holds the field names from column 1 on; column 0 is kept for the row numbers.
        m_grid.SetCell(0, static_cast<int>(field) + 1, fieldNames[field]);
    }
    for (size_t i = 0; i < shown.size(); ++i) {
        const int row = static_cast<int>(i) + 1;
        const TaskRecord& task = shown[i].task;
        // Column 0 numbers the rows shown on this tab 1, 2, 3…, which need not match the records'
        // numbers in the table.
        const std::string cells[TaskGrid::kColumns] = {std::to_string(row),
                                                       task.date,
                                                       task.time,
                                                       task.action,
                                                       task.item,
                                                       task.note,
                                                       std::string(SwitchText(task.autoDelete))};
        for (int column = 0; column < TaskGrid::kColumns; ++column) {
            m_grid.SetCell(row, column, cells[column]);
        }
        // m_rowTasks[row - 1] is the identity of this row's record, which DeleteSelected relies
        // on.
        m_rowTasks.push_back(shown[i].identity);
    }
    m_grid.SetColumnWidth(5, 200);
    m_grid.SetColumnWidth(4, 200);
    m_grid.SetColumnWidth(1, 100);
    m_grid.SetCursor(1, 1);
}

// The editor exists only inside the block, so it is destroyed before the refill. The zero-delay
// timer fires from inside exec()'s event loop, once the editor is running, and the timer is tied
// to the editor, so the hook never runs after it is gone.
void TaskListWindow::OpenEditor() {
    {
        TaskEditorWindow editor(m_context, m_scheduler, this);
        if (onEditorShown) {
            QTimer::singleShot(0, &editor, [this, &editor] { onEditorShown(editor); });
        }
        editor.exec();
    }
    FillTaskGrid();
}

// Checks run in order: an empty table, then the user's answer, then whether the cursor is on a
// filled data row.
void TaskListWindow::DeleteSelected() {
    Notifier& tray = m_context.platform.tray;
    if (m_scheduler.Tasks().Lock()->RecordCount() == 0) {
        tray.ShowBalloon(kNoRecordsNotice);
        return;
    }
    if (m_context.platform.dialogs.MessageBox("是否删除选中项？", std::string(kInfoCaption),
                                              MessageButtons::YesNo,
                                              MessageIcon::Question) != MessageResult::Yes) {
        return;
    }
    const int row = m_grid.CursorRow();
    // Row 0 is the header; a row whose column 1 is empty, as the blank padding rows are, or which
    // lies past the filled rows counts as empty.
    if (row < 1 || m_grid.CellText(row, 1).empty() ||
        static_cast<size_t>(row) > m_rowTasks.size()) {
        tray.ShowBalloon(kEmptyRowNotice);
        return;
    }
    {
        const auto table = m_scheduler.Tasks().Lock();
        // Looked up by identity rather than row number because the table may have been renumbered
        // since the fill; 0 means the record is already gone, and then only the grid row is
        // dropped.
        const int record = table->FindIdentity(m_rowTasks[static_cast<size_t>(row) - 1]);
        m_grid.DeleteRow(row);
        if (record != 0) {
            table->GoTo(record);
            // Delete only marks the record; Purge removes it from the file and renumbers the rest.
            table->Delete();
            table->Purge();
        }
    }
    FillTaskGrid();
    // The scheduler's due list is rebuilt only after the table has changed and the lock is
    // released.
    m_scheduler.RebuildDueList();
}

void TaskListWindow::DeleteAll() {
    if (m_context.platform.dialogs.MessageBox("是否全部删除？", std::string(kInfoCaption),
                                              MessageButtons::YesNo,
                                              MessageIcon::Question) != MessageResult::Yes) {
        return;
    }
    m_grid.Reset();
    // Clears the file and the table's records; the due list is emptied after the refill.
    m_scheduler.Tasks().Lock()->Clear();
    FillTaskGrid();
    m_scheduler.ClearDueList();
}

// Only shows a balloon; the switch is stored solely by SaveSwitchAndClose.
void TaskListWindow::SwitchClicked(bool checked) {
    if (checked) {
        m_context.platform.tray.ShowBalloon("选中此项，将开启所有任务！", BalloonIcon::Information);
    } else {
        m_context.platform.tray.ShowBalloon("你已经取消所有任务！", BalloonIcon::Warning);
    }
}

void TaskListWindow::SaveSwitchAndClose() {
    m_context.config.Write(keys::kTasks, keys::kTasksOn, SwitchText(m_form.tasksOn->isChecked()));
    close();
}

} // namespace horavox
