// The task list window ("计划任务"): the task table in a grid filtered by action through tabs;
// adds tasks through the editor, deletes one or all, and holds the scheduler's switch.
#pragma once

#include "clock/core/clock_context.h"
#include "clock/forms/task_list_form.h"
#include "clock/scheduler/scheduler.h"

#include <QWidget>
#include <cstdint>
#include <functional>
#include <string_view>
#include <vector>

namespace horavox {

class TaskEditorWindow;

inline constexpr std::string_view kNoRecordsNotice = "暂无记录，请添加！";
inline constexpr std::string_view kEmptyRowNotice =
    "此行没有数据，请把鼠标定位到有数据的一行在执行删除命令！";

class TaskListWindow final : public QWidget {
    Q_OBJECT
public:
    // Not modal; deletes itself when closed. Opens on the "全部" tab.
    TaskListWindow(ClockContext context, Scheduler& scheduler, QWidget* parent = nullptr);

    const TaskListForm& Form() const { return m_form; }
    TaskGrid& Grid() { return m_grid; }

    // Fills the grid for the current tab.
    void FillTaskGrid();
    // "添加": the task editor, modal; the grid is filled again when it closes.
    void OpenEditor();
    // "删除" and "全部删除", each after its question.
    void DeleteSelected();
    void DeleteAll();
    // "退出": stores the switch and closes.
    void SaveSwitchAndClose();

    // Called with the editor once it is shown (tests drive the modal editor through it).
    std::function<void(TaskEditorWindow&)> onEditorShown;

private:
    void SwitchClicked(bool checked);

    ClockContext m_context;
    Scheduler& m_scheduler;
    TaskListForm m_form;
    TaskGrid m_grid;
    // The task shown in each data row (row k at index k - 1), by identity, so a deletion finds
    // its task even when a running task has renumbered the table since the fill.
    std::vector<int64_t> m_rowTasks;
};

} // namespace horavox
