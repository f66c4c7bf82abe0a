/*
 * Builds the task editor by hand with absolute pixel positions inside one outer group box. It
 * holds a date rule, a time of day with hour and minute boxes and their arrows, the action choice
 * and one frame of inputs for each action. File-local helpers create each control with its parent,
 * set its design name and rectangle, and return it so the form struct can keep it. SpinArrows is
 * two stacked arrow buttons whose clicks are forwarded as the up and down signals. Radio buttons
 * exclude one another only among children of the same parent, so each choice set sits in its own
 * group box.
 */
#include "clock/forms/task_editor_form.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QGroupBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QTimer>
#include <QToolButton>

namespace horavox {

namespace {

// The parent is given at construction, so the geometry is in the parent's coordinates.
template <typename Control> Control* Place(Control* control, const char* name, QRect geometry) {
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(geometry);
    return control;
}

QGroupBox* Frame(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    return Place(new QGroupBox(QString::fromUtf8(caption), parent), name, geometry);
}

QRadioButton* Radio(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    return Place(new QRadioButton(QString::fromUtf8(caption), parent), name, geometry);
}

QLabel* Label(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    auto* label = Place(new QLabel(QString::fromUtf8(caption), parent), name, geometry);
    label->setWordWrap(true);
    return label;
}

QLineEdit* Edit(QWidget* parent, const char* name, const char* text, QRect geometry) {
    return Place(new QLineEdit(QString::fromUtf8(text), parent), name, geometry);
}

QPushButton* Button(QWidget* parent, const char* name, const char* caption, QRect geometry) {
    return Place(new QPushButton(QString::fromUtf8(caption), parent), name, geometry);
}

} // namespace

SpinArrows::SpinArrows(QWidget* parent)
    : QWidget(parent), m_up(new QToolButton(this)), m_down(new QToolButton(this)) {
    m_up->setArrowType(Qt::UpArrow);
    m_down->setArrowType(Qt::DownArrow);
    connect(m_up, &QToolButton::clicked, this, &SpinArrows::up);
    connect(m_down, &QToolButton::clicked, this, &SpinArrows::down);
}

// Splits the height, with the lower button taking any odd pixel: at 22 each gets 11, at 23 the up
// arrow gets 11 and the down arrow 12. There is no layout, so this has to run on each size change
// to follow the rectangle Place sets.
void SpinArrows::resizeEvent(QResizeEvent*) {
    m_up->setGeometry(0, 0, width(), height() / 2);
    m_down->setGeometry(0, height() / 2, width(), height() - height() / 2);
}

TaskEditorForm BuildTaskEditorForm(QWidget& window) {
    TaskEditorForm form;
    window.setWindowTitle(QString::fromUtf8(kTaskEditorTitle));
    window.setFixedSize(kTaskEditorWidth, kTaskEditorHeight);
    QWidget* settings = form.settings = Frame(&window, "分组框1", "设置", {8, 8, 677, 461});

    // Date rule. The picker belongs to the outer frame and lies over the date frame.
    form.dateFrame = Frame(settings, "分组框3", "", {12, 20, 330, 110});
    form.customDate = Radio(form.dateFrame, "单选框11", "自定义", {12, 22, 76, 22});
    form.weekly = Radio(form.dateFrame, "单选框4", "每周的", {12, 50, 76, 22});
    form.weekday = Place(new QComboBox(form.dateFrame), "组合框1", {96, 50, 150, 22});
    // Items go in from 星期一 to 星期日, so the combo index runs 0 to 6 in that order.
    for (const char* day : {"星期一", "星期二", "星期三", "星期四", "星期五", "星期六", "星期日"}) {
        form.weekday->addItem(QString::fromUtf8(day));
    }
    form.everyDay = Radio(form.dateFrame, "单选框5", "每天", {12, 78, 76, 22});
    // The rectangle is in the outer frame's coordinates. The date frame starts at y 20 and 自定义
    // sits at y 22 inside it, so y 42 puts the picker on that row, right of the button's end at 12
    // + 12 + 76 = 100. Because it is created after the date frame, it is drawn above it.
    form.datePicker = Place(new QDateEdit(settings), "日期框1", {108, 42, 150, 22});
    form.datePicker->setCalendarPopup(true);
    form.datePicker->setDisplayFormat("yyyy-MM-dd");
    // The three date buttons share the date frame, so checking one unchecks the others; this sets
    // the starting choice.
    form.customDate->setChecked(true);

    // Time of day.
    form.timeFrame = Frame(settings, "分组框2", "具体时间：", {12, 138, 330, 112});
    form.hourSpin = Place(new SpinArrows(form.timeFrame), "调节器1", {64, 24, 18, 22});
    Label(form.timeFrame, "标签2", "时", {86, 24, 20, 22});
    Label(form.timeFrame, "标签3", " 分", {194, 24, 30, 22});
    Label(form.timeFrame, "标签11", "注：此处不能设置有误，否则不能达到理想效果",
          {12, 56, 306, 44});
    // Like the date picker, these boxes belong to the outer frame. The time frame's top at 138
    // plus 24 gives y 162, the same row as the hour arrows at x 12 + 64 = 76.
    form.hour = Edit(settings, "编辑框1", "12", {24, 162, 50, 22});
    form.minute = Edit(settings, "编辑框2", "30", {132, 162, 50, 22});
    form.minuteSpin = Place(new SpinArrows(settings), "调节器2", {184, 162, 18, 22});

    form.autoDelete = Place(new QCheckBox(QString::fromUtf8("任务执行后删除"), settings), "选择框1",
                            {24, 262, 160, 22});
    form.add = Button(settings, "按钮1", "确定", {210, 260, 110, 26});

    // Action choice.
    form.actionFrame = Frame(settings, "分组框4", "执行：", {12, 298, 330, 150});
    form.alarm = Radio(form.actionFrame, "单选框10", "闹钟", {16, 28, 120, 22});
    form.shutdown = Radio(form.actionFrame, "单选框6", "关闭系统", {16, 62, 120, 22});
    form.open = Radio(form.actionFrame, "单选框7", "运行/打开", {16, 96, 120, 22});
    form.command = Radio(form.actionFrame, "单选框8", "DOS命令", {170, 28, 120, 22});
    form.endProcess = Radio(form.actionFrame, "单选框9", "结束任务", {170, 62, 120, 22});
    // The five action buttons share one parent, so only one stays checked, starting with 闹钟.
    form.alarm->setChecked(true);

    // One frame of inputs for each action.
    form.toneFrame = Frame(settings, "分组框9", "铃声地址：", {350, 20, 315, 80});
    Label(form.toneFrame, "标签1", "铃声：", {10, 24, 42, 22});
    form.tone = Edit(form.toneFrame, "编辑框6", "默认铃声", {52, 24, 166, 22});
    form.browseTone = Button(form.toneFrame, "按钮_浏览1", "...", {222, 24, 30, 22});
    form.preview = Button(form.toneFrame, "试听", "试听", {256, 24, 50, 22});
    Label(form.toneFrame, "标签12", "自定义铃声，到时会自动播放此mp3铃声。", {10, 52, 300, 22});

    form.shutdownFrame = Frame(settings, "分组框5", "关机选项：", {350, 106, 315, 80});
    form.powerOff = Radio(form.shutdownFrame, "单选框1", "关机", {10, 24, 70, 22});
    form.restart = Radio(form.shutdownFrame, "单选框2", "重新启动", {90, 24, 96, 22});
    form.standBy = Radio(form.shutdownFrame, "单选框3", "待机", {196, 24, 70, 22});
    Label(form.shutdownFrame, "标签10", "注：可以设置关机时间。", {10, 52, 300, 22});
    form.powerOff->setChecked(true);

    form.openFrame = Frame(settings, "分组框6", "执行的操作", {350, 192, 315, 84});
    Label(form.openFrame, "标签5", "地址：", {10, 24, 42, 22});
    form.openPath = Edit(form.openFrame, "编辑框3", "", {52, 24, 220, 22});
    form.browseOpen = Button(form.openFrame, "按钮_浏览", "...", {276, 24, 30, 22});
    Label(form.openFrame, "标签4", "注：可以运行程序、播放歌曲、电影、打开文件夹，等...",
          {10, 50, 300, 30});
    form.unusedTimer = new QTimer(form.openFrame);
    form.unusedTimer->setObjectName(QString::fromUtf8("时钟1"));
    form.unusedTimer->setInterval(0);

    form.commandFrame = Frame(settings, "分组框7", "运行DOS命令", {350, 282, 315, 84});
    Label(form.commandFrame, "标签6", "输入命令：", {10, 24, 70, 22});
    form.commandText = Edit(form.commandFrame, "编辑框4", "", {80, 24, 226, 22});
    Label(form.commandFrame, "标签7",
          "注：输入格式举列，如运行命令（start），直接写：start C:\\1.txt ,将写DOS到C盘运行。",
          {10, 48, 300, 34});

    form.processFrame = Frame(settings, "分组框8", "结束进程", {350, 372, 315, 80});
    Label(form.processFrame, "标签9", "进程名：", {10, 24, 60, 22});
    form.processNames = Edit(form.processFrame, "编辑框5", "", {70, 24, 236, 22});
    Label(form.processFrame, "标签8",
          "注：可以结束正在进行的进程，如（QQ.exe）一次可以添加多个任务用空格 隔开，如：qq.exe "
          "Thunder.exe",
          {10, 48, 300, 30});
    return form;
}

} // namespace horavox
