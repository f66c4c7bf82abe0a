// The task list window's design: a framed tab row over the task grid, the four buttons and the
// scheduler switch; and the grid control with its fixed header row and counter column.
#pragma once

#include <array>
#include <string>
#include <string_view>

class QCheckBox;
class QGroupBox;
class QPushButton;
class QTabWidget;
class QTableWidget;
class QWidget;

namespace horavox {

inline constexpr char kTaskListTitle[] = "【Lumen Vale】 计划任务";
inline constexpr int kTaskListWidth = 845;
inline constexpr int kTaskListHeight = 388;
inline constexpr std::array<std::string_view, 6> kTaskListTabs = {
    "闹钟", "关闭系统", "运行/打开", "运行DOS命令", "结束进程", "全部"};
inline constexpr int kAllTasksTab = 5;

struct TaskListForm {
    QGroupBox* frame = nullptr;       // 分组框1 "任务查看/添加"
    QTabWidget* tabs = nullptr;       // 选择夹1
    QTableWidget* grid = nullptr;     // 高级表格1
    QPushButton* add = nullptr;       // 按钮1 "添加"
    QPushButton* remove = nullptr;    // 按钮2 "删除"
    QPushButton* removeAll = nullptr; // 按钮5 "全部删除"
    QPushButton* quit = nullptr;      // 按钮3 "退出"
    QGroupBox* switchFrame = nullptr; // 分组框2
    QCheckBox* tasksOn = nullptr;     // 选择框1 "开启任务"
};

// Creates the controls inside `window` at their design places and returns them.
TaskListForm BuildTaskListForm(QWidget& window);

// The grid control over a QTableWidget. Rows and columns count as the grid's own: row 0 is the
// fixed header row (the table's column headers) and column 0 the fixed counter column (its row
// headers), so data cell (r, c) with r, c >= 1 is table cell (r - 1, c - 1).
class TaskGrid {
public:
    static constexpr int kColumns = 7;

    explicit TaskGrid(QTableWidget& table) : m_table(table) {}

    // Back to the initial state: no rows, empty headers.
    void Reset();
    // Rows including the header row.
    void SetRowCount(int rows);
    int RowCount() const;
    void SetCell(int row, int column, const std::string& text);
    std::string CellText(int row, int column) const;
    // The row of the cursor (0 when no data row holds it).
    int CursorRow() const;
    void SetCursor(int row, int column);
    void DeleteRow(int row);
    void SetColumnWidth(int column, int width);
    int ColumnWidth(int column) const;

private:
    QTableWidget& m_table;
};

} // namespace horavox
