/*
 * Builds the task list window and wraps its table in TaskGrid, which counts rows and columns as a
 * grid with a fixed header row and counter column. The window holds a frame, six empty tab pages,
 * the table laid over them, a row of four buttons and the scheduler check box, all placed by hand.
 * TaskGrid maps grid row 0 to the column headers and column 0 to the row headers. Every other cell
 * shifts by one on both axes.
 */
#include "clock/forms/task_list_form.h"

#include <QCheckBox>
#include <QGroupBox>
#include <QHeaderView>
#include <QPushButton>
#include <QTabWidget>
#include <QTableWidget>

namespace horavox {

namespace {

QPushButton* AddButton(QWidget& window, const char* name, const char* caption, int left) {
    auto* button = new QPushButton(QString::fromUtf8(caption), &window);
    button->setObjectName(QString::fromUtf8(name));
    // All four buttons share y 312 and a 104 by 24 size; only the left edge differs.
    button->setGeometry(left, 312, 104, 24);
    return button;
}

} // namespace

TaskListForm BuildTaskListForm(QWidget& window) {
    TaskListForm form;
    window.setWindowTitle(QString::fromUtf8(kTaskListTitle));
    window.setFixedSize(kTaskListWidth, kTaskListHeight);

    form.frame = new QGroupBox(QString::fromUtf8("任务查看/添加"), &window);
    form.frame->setObjectName(QString::fromUtf8("分组框1"));
    form.frame->setGeometry(8, 14, 824, 338);

    form.tabs = new QTabWidget(&window);
    form.tabs->setObjectName(QString::fromUtf8("选择夹1"));
    form.tabs->setGeometry(24, 38, 792, 264);
    for (const std::string_view caption : kTaskListTabs) {
        form.tabs->addTab(new QWidget(form.tabs),
                          QString::fromUtf8(caption.data(), static_cast<int>(caption.size())));
    }

    // The grid lies over the tab pages: every tab shows the same grid, filled for that tab.
    form.grid = new QTableWidget(&window);
    form.grid->setObjectName(QString::fromUtf8("高级表格1"));
    form.grid->setGeometry(40, 70, 760, 224);
    // Grid column 0 is the row header, so the table needs kColumns - 1 = 6 data columns.
    form.grid->setColumnCount(TaskGrid::kColumns - 1);
    form.grid->setEditTriggers(QAbstractItemView::NoEditTriggers);
    form.grid->setSelectionBehavior(QAbstractItemView::SelectRows);
    form.grid->setSelectionMode(QAbstractItemView::SingleSelection);

    form.add = AddButton(window, "按钮1", "添加", 112);
    form.remove = AddButton(window, "按钮2", "删除", 256);
    form.removeAll = AddButton(window, "按钮5", "全部删除", 400);
    form.quit = AddButton(window, "按钮3", "退出", 560);

    form.switchFrame = new QGroupBox(&window);
    form.switchFrame->setObjectName(QString::fromUtf8("分组框2"));
    form.switchFrame->setGeometry(696, 288, 96, 40);
    // The check box is a child of the window, not the frame, but lies inside the frame's
    // rectangle; it is created later, so it is drawn on top.
    form.tasksOn = new QCheckBox(QString::fromUtf8("开启任务"), &window);
    form.tasksOn->setObjectName(QString::fromUtf8("选择框1"));
    form.tasksOn->setGeometry(716, 314, 72, 24);
    return form;
}

void TaskGrid::Reset() {
    m_table.clearContents();
    m_table.setRowCount(0);
    for (int column = 0; column < m_table.columnCount(); ++column) {
        // Fresh empty header items replace any old text and keep Qt from showing its own column
        // numbers.
        m_table.setHorizontalHeaderItem(column, new QTableWidgetItem());
    }
}

void TaskGrid::SetRowCount(int rows) {
    // The count includes the header row: SetRowCount(5) gives 4 table rows, and both 0 and 1 give
    // none.
    m_table.setRowCount(std::max(rows - 1, 0));
    // Rows without a counter show an empty row header rather than Qt's own numbers.
    for (int row = 0; row < m_table.rowCount(); ++row) {
        if (m_table.verticalHeaderItem(row) == nullptr) {
            m_table.setVerticalHeaderItem(row, new QTableWidgetItem());
        }
    }
}

int TaskGrid::RowCount() const {
    // Adds the header row back, so an empty table still reports 1.
    return m_table.rowCount() + 1;
}

void TaskGrid::SetCell(int row, int column, const std::string& text) {
    const QString value = QString::fromStdString(text);
    // Cell (0, 0) and negative coordinates match no branch and are ignored.
    if (row == 0 && column >= 1) {
        m_table.setHorizontalHeaderItem(column - 1, new QTableWidgetItem(value));
    } else if (row >= 1 && column == 0) {
        m_table.setVerticalHeaderItem(row - 1, new QTableWidgetItem(value));
    } else if (row >= 1 && column >= 1) {
        m_table.setItem(row - 1, column - 1, new QTableWidgetItem(value));
    }
}

std::string TaskGrid::CellText(int row, int column) const {
    const QTableWidgetItem* item = nullptr;
    if (row == 0 && column >= 1) {
        item = m_table.horizontalHeaderItem(column - 1);
    } else if (row >= 1 && column == 0) {
        item = m_table.verticalHeaderItem(row - 1);
    } else if (row >= 1 && column >= 1) {
        item = m_table.item(row - 1, column - 1);
    }
    // Any cell without an item, including (0, 0), reads as an empty string.
    return item == nullptr ? std::string() : item->text().toStdString();
}

int TaskGrid::CursorRow() const {
    // currentRow() is -1 when no row is current, which becomes 0 here.
    return m_table.currentRow() + 1;
}

void TaskGrid::SetCursor(int row, int column) {
    m_table.setCurrentCell(row - 1, column - 1);
}

void TaskGrid::DeleteRow(int row) {
    // Row 0 is the header row, so nothing happens for it.
    if (row >= 1) {
        m_table.removeRow(row - 1);
    }
}

void TaskGrid::SetColumnWidth(int column, int width) {
    if (column == 0) {
        // The counter column is the vertical header, so its width is fixed on the header itself.
        m_table.verticalHeader()->setFixedWidth(width);
    } else {
        m_table.setColumnWidth(column - 1, width);
    }
}

int TaskGrid::ColumnWidth(int column) const {
    return column == 0 ? m_table.verticalHeader()->width() : m_table.columnWidth(column - 1);
}

} // namespace horavox
