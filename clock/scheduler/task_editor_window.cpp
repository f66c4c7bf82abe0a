/*
 * Drives the task editor dialog. Its signal connections keep only the inputs of the chosen action
 * and date rule enabled, hold hour and minute in range, and stop a daily task from also being
 * auto-deleted. AddTask turns the form into a TaskRecord whose date and time texts take the shapes
 * IsDueOn and ClockMinute read, then appends it under the task table's lock. Tone previews share
 * one stream handle, m_preview, which StopPreview frees on closing, on destruction, after a new
 * tone and after an addition. Closing rebuilds the scheduler's due list so that added tasks take
 * effect today.
 */
#include "clock/scheduler/task_editor_window.h"

#include "clock/scheduler/due_list.h"
#include "clock/settings/config.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>

namespace horavox {

namespace {

std::string Text(const QLineEdit* edit) {
    return edit->text().toStdString();
}

std::string Text(const QAbstractButton* button) {
    return button->text().toStdString();
}

// Keeps a number box within 0..maximum: an error balloon and the default back otherwise.
void CheckRange(QLineEdit* edit, int maximum, const char* defaultText, Notifier& tray) {
    // A typed "24" in the hour box is refused and reset to "12". setText fires textChanged again,
    // and that recheck of the default passes.
    const double value = TextToNumber(Text(edit));
    if (value > maximum || value < 0) {
        tray.ShowBalloon("输入错误！ 最大值为" + std::to_string(maximum) + " 最小值为0",
                         BalloonIcon::Error);
        edit->setText(QString::fromUtf8(defaultText));
    }
}

// One step up (to at most `maximum`) or down (to at least 0); nothing at the bounds.
void Step(QLineEdit* edit, int step, int maximum) {
    const int value = static_cast<int>(TextToNumber(Text(edit)));
    // With maximum 23, "23" does not go up and "0" does not go down, while "22" up gives 23.
    if ((step > 0 && value > maximum - 1) || (step < 0 && value < 1)) {
        return;
    }
    edit->setText(QString::number(value + step));
}

} // namespace

TaskEditorWindow::TaskEditorWindow(ClockContext context, Scheduler& scheduler, QWidget* parent)
    : QDialog(parent), m_context(context), m_scheduler(scheduler),
      m_form(BuildTaskEditorForm(*this)) {
    setObjectName("taskEditor");
    // The date picker starts on today and the weekday list on its first entry.
    const LocalTime today = m_context.platform.clock.Now();
    m_form.datePicker->setDate(QDate(today.year, today.month, today.day));
    m_form.weekday->setCurrentIndex(0);
    // Enable states are set once here by hand, because the connections below react only to later
    // toggles.
    ApplyDateInputs();
    ApplyActionInputs();

    for (QRadioButton* radio :
         {m_form.alarm, m_form.shutdown, m_form.open, m_form.command, m_form.endProcess}) {
        connect(radio, &QRadioButton::toggled, this, &TaskEditorWindow::ApplyActionInputs);
    }
    for (QRadioButton* radio : {m_form.customDate, m_form.weekly, m_form.everyDay}) {
        connect(radio, &QRadioButton::toggled, this, &TaskEditorWindow::ApplyDateInputs);
    }
    // clicked fires only for user clicks, not for setChecked, so the warnings come only from what
    // the user does.
    connect(m_form.everyDay, &QRadioButton::clicked, this, &TaskEditorWindow::EveryDayClicked);
    // Together with EveryDayClicked, this keeps every-day and auto-delete from being checked at
    // once: whichever is clicked second undoes auto-delete.
    connect(m_form.autoDelete, &QCheckBox::clicked, this, &TaskEditorWindow::AutoDeleteClicked);
    connect(m_form.hour, &QLineEdit::textChanged, this, &TaskEditorWindow::CheckHour);
    connect(m_form.minute, &QLineEdit::textChanged, this, &TaskEditorWindow::CheckMinute);
    connect(m_form.hourSpin, &SpinArrows::up, this, [this] { StepHour(1); });
    connect(m_form.hourSpin, &SpinArrows::down, this, [this] { StepHour(-1); });
    connect(m_form.minuteSpin, &SpinArrows::up, this, [this] { StepMinute(1); });
    connect(m_form.minuteSpin, &SpinArrows::down, this, [this] { StepMinute(-1); });
    connect(m_form.browseOpen, &QPushButton::clicked, this, &TaskEditorWindow::BrowseOpenPath);
    connect(m_form.browseTone, &QPushButton::clicked, this, &TaskEditorWindow::BrowseTone);
    connect(m_form.preview, &QPushButton::clicked, this, &TaskEditorWindow::Preview);
    connect(m_form.add, &QPushButton::clicked, this, &TaskEditorWindow::AddTask);
}

TaskEditorWindow::~TaskEditorWindow() {
    // Covers a window that is destroyed without going through done.
    StopPreview();
}

void TaskEditorWindow::done(int result) {
    // Rebuilding here lets tasks added in this session become due today. Reject and close also end
    // in done.
    m_scheduler.RebuildDueList();
    StopPreview();
    QDialog::done(result);
}

void TaskEditorWindow::ApplyActionInputs() {
    m_form.tone->setEnabled(m_form.alarm->isChecked());
    for (QRadioButton* kind : {m_form.powerOff, m_form.restart, m_form.standBy}) {
        kind->setEnabled(m_form.shutdown->isChecked());
    }
    m_form.openPath->setEnabled(m_form.open->isChecked());
    m_form.commandText->setEnabled(m_form.command->isChecked());
    m_form.processNames->setEnabled(m_form.endProcess->isChecked());
}

void TaskEditorWindow::ApplyDateInputs() {
    m_form.datePicker->setEnabled(m_form.customDate->isChecked());
    m_form.weekday->setEnabled(m_form.weekly->isChecked());
}

void TaskEditorWindow::CheckHour() {
    CheckRange(m_form.hour, 23, "12", m_context.platform.tray);
}

void TaskEditorWindow::CheckMinute() {
    CheckRange(m_form.minute, 59, "30", m_context.platform.tray);
}

void TaskEditorWindow::StepHour(int step) {
    Step(m_form.hour, step, 23);
}

void TaskEditorWindow::StepMinute(int step) {
    Step(m_form.minute, step, 59);
}

void TaskEditorWindow::EveryDayClicked() {
    if (m_form.autoDelete->isChecked()) {
        m_form.autoDelete->setChecked(false);
        m_context.platform.tray.ShowBalloon(
            "每天执行的任务，不可以在执行后自动删除，已取消自动删除任务！", BalloonIcon::Warning);
    }
}

void TaskEditorWindow::AutoDeleteClicked() {
    if (m_form.autoDelete->isChecked() && m_form.everyDay->isChecked()) {
        m_context.platform.tray.ShowBalloon(
            "注意，此项任务您选择每天执行的，不可以在执行完毕后自动删除。", BalloonIcon::Warning);
        m_form.autoDelete->setChecked(false);
    }
}

void TaskEditorWindow::BrowseOpenPath() {
    if (!m_form.open->isChecked()) {
        m_context.platform.tray.ShowBalloon("请选择此项！！！", BalloonIcon::Information);
        return;
    }
    // The filter stays empty until BrowseTone sets one. A cancelled or empty choice leaves the
    // path as it was.
    const std::optional<std::string> file = m_context.platform.dialogs.OpenFile(m_fileFilter);
    if (file && !file->empty()) {
        m_form.openPath->setText(QString::fromStdString(*file));
    }
}

void TaskEditorWindow::BrowseTone() {
    m_fileFilter = kToneFilter;
    const std::optional<std::string> file = m_context.platform.dialogs.OpenFile(m_fileFilter);
    if (!file) {
        return;
    }
    m_form.tone->setText(QString::fromStdString(*file));
    // A running preview belongs to the old tone, so it is stopped and the button caption is reset.
    StopPreview();
    m_form.preview->setText(QString::fromUtf8(kPreviewCaption.data(), kPreviewCaption.size()));
}

void TaskEditorWindow::Preview() {
    std::string path = Text(m_form.tone);
    // An empty field and the default name both play the program folder's default tone, and the
    // field then shows the default name.
    if (path == kDefaultTone || path.empty()) {
        path = DefaultTonePath(m_scheduler.ProgramFolder());
        m_form.tone->setText(QString::fromUtf8(kDefaultTone.data(), kDefaultTone.size()));
    }
    // The button's caption doubles as the preview state: "停止" means a preview is playing, and this
    // click stops it.
    if (Text(m_form.preview) == kStopPreviewCaption) {
        StopPreview();
        m_form.preview->setText(QString::fromUtf8(kPreviewCaption.data(), kPreviewCaption.size()));
        return;
    }
    m_form.preview->setText(
        QString::fromUtf8(kStopPreviewCaption.data(), kStopPreviewCaption.size()));
    AudioPlayer& audio = m_context.platform.audio;
    // Load returns 0 when the file cannot be played, and the warning below then lists the accepted
    // types.
    m_preview = audio.Load(path);
    if (m_preview != 0) {
        audio.Play(m_preview, true);
        return;
    }
    m_context.platform.tray.ShowBalloon("声音文件不能播放，请确认是以下格式：*.mo3;*.xm;*.mod;*."
                                        "s3m;*.it;*.mtm;*.umx;*.mp3;*.mp2;*.mp1;*."
                                        "ogg;*.wav;*.aif",
                                        BalloonIcon::Warning);
}

void TaskEditorWindow::StopPreview() {
    AudioPlayer& audio = m_context.platform.audio;
    audio.Stop(m_preview);
    audio.FreeStream(m_preview);
    m_preview = 0;
}

std::string TaskEditorWindow::DateRule() const {
    if (m_form.customDate->isChecked()) {
        const QDate date = m_form.datePicker->date();
        LocalTime day;
        day.year = date.year();
        day.month = date.month();
        day.day = date.day();
        // The date is written through DateText so that IsDueOn's exact comparison with the day's
        // date can match.
        return DateText(day);
    }
    if (m_form.weekly->isChecked()) {
        // A weekly rule is due only when the combo's text equals WeekdayName's text for that day.
        return std::string(kWeeklyPrefix) + m_form.weekday->currentText().toStdString();
    }
    // IsDueOn treats any rule that starts with neither "2" nor the weekly prefix as due every day.
    return std::string(kEveryDay);
}

void TaskEditorWindow::AddTask() {
    TaskRecord task;
    if (m_form.shutdown->isChecked()) {
        task.action = kActionShutdown;
        task.item = m_form.powerOff->isChecked()  ? kShutdownPowerOff
                    : m_form.restart->isChecked() ? kShutdownRestart
                                                  : kShutdownStandBy;
    } else if (m_form.open->isChecked()) {
        task.action = kActionOpen;
        task.item = Text(m_form.openPath);
    } else if (m_form.command->isChecked()) {
        task.action = kActionCommand;
        task.item = Text(m_form.commandText);
    } else if (m_form.endProcess->isChecked()) {
        task.action = kActionEndProcess;
        task.item = Text(m_form.processNames);
    } else if (m_form.alarm->isChecked()) {
        task.action = kActionAlarm;
        task.item = Text(m_form.tone);
    }
    // A cancelled note prompt gives an empty note.
    task.note =
        m_context.platform.dialogs.InputBox(std::string(kNotePrompt), "添加备注", "").value_or("");
    task.date = DateRule();
    // The time is joined as typed. "7" and "5" make "7:5", which ClockMinute reads as 425, while
    // "07" would keep the task from ever becoming due.
    task.time = Text(m_form.hour) + ":" + Text(m_form.minute);
    task.autoDelete = m_form.autoDelete->isChecked();

    Notifier& tray = m_context.platform.tray;
    // Lock() guards only this call, and the due list is not touched until the window closes.
    if (!m_scheduler.Tasks().Lock()->Append(task)) {
        tray.ShowBalloon("添加失败！", BalloonIcon::Error);
        return;
    }
    tray.ShowBalloon("时间：" + task.date + task.time + "\r\n执行：" + task.action + "\r\n具体：" +
                         task.item + "\r\n备注：" + task.note + "\r\n是否在执行后删除：" +
                         std::string(SwitchText(task.autoDelete)),
                     "添加记录成功！", static_cast<int>(BalloonIcon::Information),
                     kBalloonTimeoutMs);
    // After an addition, any preview is stopped and the button shows the preview caption again.
    StopPreview();
    m_form.preview->setText(QString::fromUtf8(kPreviewCaption.data(), kPreviewCaption.size()));
}

} // namespace horavox
