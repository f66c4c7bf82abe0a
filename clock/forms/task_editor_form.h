// The task editor window's design: the date rule, the time of day with its up/down arrows, the
// action choice and one input frame for each action.
#pragma once

#include <QWidget>

class QCheckBox;
class QComboBox;
class QDateEdit;
class QGroupBox;
class QLabel;
class QLineEdit;
class QPushButton;
class QRadioButton;
class QTimer;
class QToolButton;

namespace horavox {

inline constexpr char kTaskEditorTitle[] = "任务窗口";
inline constexpr int kTaskEditorWidth = 693;
inline constexpr int kTaskEditorHeight = 477;

// The up/down arrows beside a number box: they only report the click; the window decides.
class SpinArrows final : public QWidget {
    Q_OBJECT
public:
    explicit SpinArrows(QWidget* parent);
    QToolButton* UpButton() const { return m_up; }
    QToolButton* DownButton() const { return m_down; }

signals:
    void up();
    void down();

protected:
    void resizeEvent(QResizeEvent* event) override;

private:
    QToolButton* m_up;
    QToolButton* m_down;
};

struct TaskEditorForm {
    QGroupBox* settings = nullptr; // 分组框1 "设置"

    QGroupBox* dateFrame = nullptr;     // 分组框3
    QRadioButton* customDate = nullptr; // 单选框11 "自定义"
    QDateEdit* datePicker = nullptr;    // 日期框1
    QRadioButton* weekly = nullptr;     // 单选框4 "每周的"
    QComboBox* weekday = nullptr;       // 组合框1
    QRadioButton* everyDay = nullptr;   // 单选框5 "每天"

    QGroupBox* timeFrame = nullptr;   // 分组框2 "具体时间："
    QLineEdit* hour = nullptr;        // 编辑框1
    SpinArrows* hourSpin = nullptr;   // 调节器1
    QLineEdit* minute = nullptr;      // 编辑框2
    SpinArrows* minuteSpin = nullptr; // 调节器2

    QPushButton* add = nullptr;      // 按钮1 "确定"
    QCheckBox* autoDelete = nullptr; // 选择框1 "任务执行后删除"

    QGroupBox* actionFrame = nullptr;   // 分组框4 "执行："
    QRadioButton* alarm = nullptr;      // 单选框10 "闹钟"
    QRadioButton* shutdown = nullptr;   // 单选框6 "关闭系统"
    QRadioButton* open = nullptr;       // 单选框7 "运行/打开"
    QRadioButton* command = nullptr;    // 单选框8 "DOS命令"
    QRadioButton* endProcess = nullptr; // 单选框9 "结束任务"

    QGroupBox* toneFrame = nullptr;    // 分组框9 "铃声地址："
    QLineEdit* tone = nullptr;         // 编辑框6
    QPushButton* browseTone = nullptr; // 按钮_浏览1 "..."
    QPushButton* preview = nullptr;    // 试听

    QGroupBox* shutdownFrame = nullptr; // 分组框5 "关机选项："
    QRadioButton* powerOff = nullptr;   // 单选框1 "关机"
    QRadioButton* restart = nullptr;    // 单选框2 "重新启动"
    QRadioButton* standBy = nullptr;    // 单选框3 "待机"

    QGroupBox* openFrame = nullptr;    // 分组框6 "执行的操作"
    QLineEdit* openPath = nullptr;     // 编辑框3
    QPushButton* browseOpen = nullptr; // 按钮_浏览 "..."
    QTimer* unusedTimer = nullptr;     // 时钟1, interval 0, never started

    QGroupBox* commandFrame = nullptr; // 分组框7 "运行DOS命令"
    QLineEdit* commandText = nullptr;  // 编辑框4

    QGroupBox* processFrame = nullptr; // 分组框8 "结束进程"
    QLineEdit* processNames = nullptr; // 编辑框5
};

// Creates the controls inside `window` and returns them.
TaskEditorForm BuildTaskEditorForm(QWidget& window);

} // namespace horavox
