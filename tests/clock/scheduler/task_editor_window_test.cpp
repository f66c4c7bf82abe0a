// The task editor with real widgets: its initial state, the enabling rules, the number boxes
// and their arrows, the auto-delete rules, browsing, the tone preview and adding tasks.
#include "clock/platform/qt_dialogs.h"
#include "clock/scheduler/task_editor_window.h"
#include "tests/clock/player/sound_fixtures.h"
#include "tests/clock/scheduler/scheduler_fixture.h"

#include <QCheckBox>
#include <QComboBox>
#include <QDateEdit>
#include <QLineEdit>
#include <QPushButton>
#include <QRadioButton>
#include <QToolButton>
#include <sndfile.h>

namespace horavox {
namespace {

// Editor fixture sharing the scheduler, state and fakes of SchedulerFixture, so records added in
// the editor land in the same table the tests read.
class TaskEditorWindowTest : public SchedulerFixture {
protected:
    void SetUp() override {
        SchedulerFixture::SetUp();
        // The fake audio is initialized before the editor is built, for the preview tests that
        // play through it.
        ASSERT_TRUE(m_fakes.audio.Init());
        m_editor = std::make_unique<TaskEditorWindow>(
            ClockContext{m_state, m_config, m_fakes.View()}, m_scheduler);
    }
    const TaskEditorForm& Form() { return m_editor->Form(); }
    // Walks the table from the first record with one Skip per record, reading each into a
    // TaskRecord.
    std::vector<TaskRecord> Records() {
        std::vector<TaskRecord> records;
        const auto table = m_scheduler.Tasks().Lock();
        table->GoToFirst();
        for (int i = 1; i <= table->RecordCount(); ++i, table->Skip()) {
            records.push_back(ReadCurrentTask(*table));
        }
        return records;
    }
    // Returns an empty text when there is no balloon, so cases that expect no error compare with
    // "".
    std::string LastBalloon() {
        return m_fakes.tray.balloons.empty() ? "" : m_fakes.tray.balloons.back().text;
    }
    std::string Caption(QAbstractButton* button) { return button->text().toStdString(); }

    std::unique_ptr<TaskEditorWindow> m_editor;
};

TEST_F(TaskEditorWindowTest, OpensOnAnAlarmForTodayAtHalfPastTwelve) {
    EXPECT_EQ(m_editor->windowTitle().toStdString(), "任务窗口");
    EXPECT_EQ(m_editor->size(), QSize(693, 477));
    EXPECT_EQ(m_editor->findChild<QRadioButton*>(QString::fromUtf8("单选框11")), Form().customDate);
    // The date picker starts on the fake clock's date, Saturday 2013-01-05.
    EXPECT_EQ(Form().datePicker->date(), QDate(2013, 1, 5));
    EXPECT_FALSE(Form().weekday->isEnabled());
    // The weekday list has seven entries, starts on 星期一 and is disabled while a custom date is
    // chosen.
    EXPECT_EQ(Form().weekday->currentText().toStdString(), "星期一");
    EXPECT_EQ(Form().weekday->count(), 7);
    EXPECT_TRUE(Form().alarm->isChecked());
    // The time starts at 12:30, with the alarm action and the default tone.
    EXPECT_EQ(Form().hour->text().toStdString(), "12");
    EXPECT_EQ(Form().minute->text().toStdString(), "30");
    EXPECT_EQ(Form().tone->text().toStdString(), "默认铃声");
    EXPECT_EQ(Caption(Form().preview), "试听");
}

// Each action radio enables its own input and disables the others' inputs; browseOpen and preview
// stay enabled for every action.
TEST_F(TaskEditorWindowTest, EachActionEnablesOnlyItsOwnInput) {
    struct Case {
        QRadioButton* radio;
        bool tone, shutdownKinds, openPath, command, processes;
    };
    const Case cases[] = {
        {Form().shutdown, false, true, false, false, false},
        {Form().open, false, false, true, false, false},
        {Form().command, false, false, false, true, false},
        {Form().endProcess, false, false, false, false, true},
        {Form().alarm, true, false, false, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(Caption(c.radio));
        c.radio->click();
        EXPECT_EQ(Form().tone->isEnabled(), c.tone);
        // Both shutdown kind buttons follow the shutdown radio together.
        EXPECT_EQ(Form().powerOff->isEnabled(), c.shutdownKinds);
        EXPECT_EQ(Form().standBy->isEnabled(), c.shutdownKinds);
        EXPECT_EQ(Form().openPath->isEnabled(), c.openPath);
        EXPECT_EQ(Form().commandText->isEnabled(), c.command);
        EXPECT_EQ(Form().processNames->isEnabled(), c.processes);
        EXPECT_TRUE(Form().browseOpen->isEnabled());
        EXPECT_TRUE(Form().preview->isEnabled());
    }
    // The date radios: weekly enables only the weekday list, everyDay neither, customDate the date
    // picker.
    Form().weekly->click();
    EXPECT_FALSE(Form().datePicker->isEnabled());
    EXPECT_TRUE(Form().weekday->isEnabled());
    Form().everyDay->click();
    EXPECT_FALSE(Form().datePicker->isEnabled());
    EXPECT_FALSE(Form().weekday->isEnabled());
    Form().customDate->click();
    EXPECT_TRUE(Form().datePicker->isEnabled());
}

TEST_F(TaskEditorWindowTest, AddingTheInitialStateWithoutANote) {
    // No input answer is queued, so the note dialog gives back empty text and the record gets an
    // empty note.
    Form().add->click();
    ASSERT_EQ(m_fakes.dialogs.inputs.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.inputs[0].prompt,
              "请输入在执行此任务时提示的信息，点击【取消】则不添加备注。");
    EXPECT_EQ(m_fakes.dialogs.inputs[0].title, "添加备注");
    EXPECT_EQ(m_fakes.dialogs.inputs[0].initialText, "");
    // The date is stored unpadded and the time as shown in the boxes, "12:30".
    const TaskRecord expected{"2013年1月5日", "12:30", "闹钟", "默认铃声", "", false};
    EXPECT_EQ(Records(), std::vector<TaskRecord>{expected});
    const Balloon& added = m_fakes.tray.balloons.back();
    EXPECT_EQ(added.title, "添加记录成功！");
    EXPECT_EQ(added.icon, BalloonIcon::Information);
    // The notice joins time, action, item, note and the auto-delete flag with "\r\n", the flag
    // written as 真 or 假.
    EXPECT_EQ(added.text, "时间：2013年1月5日12:"
                          "30\r\n执行：闹钟\r\n具体：默认铃声\r\n备注：\r\n是否在执行后删除：假");
    // The editor is still enabled after adding.
    EXPECT_TRUE(m_editor->isEnabled()); // stays open for the next task
}

TEST_F(TaskEditorWindowTest, AddingAWeeklyRestartThatDeletesItself) {
    // Index 2 is 星期三, since index 0 is 星期一.
    Form().weekly->click();
    Form().weekday->setCurrentIndex(2);
    Form().shutdown->click();
    Form().restart->click();
    Form().autoDelete->click();
    // The hour is kept as typed, so the stored time is "07:5" with its leading zero.
    Form().hour->setText("07");
    Form().minute->setText("5");
    // The queued answer becomes the task's note.
    m_fakes.dialogs.inputAnswers.push_back("记得保存");
    Form().add->click();
    const TaskRecord expected{"每周的星期三", "07:5", "关闭系统", "重启", "记得保存", true};
    EXPECT_EQ(Records(), std::vector<TaskRecord>{expected});
    EXPECT_EQ(LastBalloon(),
              "时间：每周的星期三07:"
              "5\r\n执行：关闭系统\r\n具体：重启\r\n备注：记得保存\r\n是否在执行后删除：真");

    // Switching to everyDay unchecks auto-delete, and no second answer is queued, so the second
    // record has no note and false.
    Form().everyDay->click();
    Form().command->click();
    Form().commandText->setText("echo 'hi'; ls");
    Form().add->click();
    EXPECT_EQ(Records().back(),
              (TaskRecord{"每天", "07:5", "DOS命令", "echo 'hi'; ls", "", false}));
}

TEST_F(TaskEditorWindowTest, WithoutATableAddingFails) {
    // With the table closed the append fails and the editor shows an error balloon instead.
    m_scheduler.Tasks().Lock()->Close();
    Form().add->click();
    EXPECT_EQ(LastBalloon(), "添加失败！");
    EXPECT_EQ(m_fakes.tray.balloons.back().icon, BalloonIcon::Error);
}

// Setting the text triggers the range check: hour 0–23, minute 0–59. Out-of-range values reset to
// the starting 12 or 30, not to the last accepted value (after "23", "-1" gives "12"); non-numeric
// text such as "ab" passes with no error.
TEST_F(TaskEditorWindowTest, OutOfRangeNumbersAreResetWithAnError) {
    struct Case {
        QLineEdit* box;
        const char* typed;
        const char* shown;
        const char* error; // empty: accepted
    };
    const Case cases[] = {
        {Form().hour, "24", "12", "输入错误！ 最大值为23 最小值为0"},
        {Form().hour, "23", "23", ""},
        {Form().hour, "-1", "12", "输入错误！ 最大值为23 最小值为0"},
        {Form().hour, "07", "07", ""},
        {Form().hour, "ab", "ab", ""},
        {Form().minute, "60", "30", "输入错误！ 最大值为59 最小值为0"},
        {Form().minute, "59", "59", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.typed);
        m_fakes.tray.balloons.clear();
        c.box->setText(QString::fromUtf8(c.typed));
        EXPECT_EQ(c.box->text().toStdString(), c.shown);
        EXPECT_EQ(LastBalloon(), c.error);
        if (*c.error != '\0') {
            EXPECT_EQ(m_fakes.tray.balloons.back().icon, BalloonIcon::Error);
        }
    }
}

// An arrow steps by one inside the bounds and stops at them; the result is written without
// padding, so "07" down gives "6".
TEST_F(TaskEditorWindowTest, ArrowsStepWithinTheBounds) {
    struct Case {
        QLineEdit* box;
        SpinArrows* arrows;
        bool up;
        const char* before;
        const char* after;
    };
    const Case cases[] = {
        {Form().hour, Form().hourSpin, true, "23", "23"},
        {Form().hour, Form().hourSpin, true, "12", "13"},
        {Form().hour, Form().hourSpin, false, "0", "0"},
        {Form().hour, Form().hourSpin, false, "07", "6"},
        {Form().minute, Form().minuteSpin, false, "0", "0"},
        {Form().minute, Form().minuteSpin, true, "59", "59"},
        {Form().minute, Form().minuteSpin, true, "58", "59"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(std::string(c.before) + (c.up ? " up" : " down"));
        c.box->setText(QString::fromUtf8(c.before));
        (c.up ? c.arrows->UpButton() : c.arrows->DownButton())->click();
        EXPECT_EQ(c.box->text().toStdString(), c.after);
    }
}

TEST_F(TaskEditorWindowTest, DailyTasksCannotDeleteThemselves) {
    // Auto-delete is first checked while the custom date is chosen.
    Form().autoDelete->click();
    ASSERT_TRUE(Form().autoDelete->isChecked());
    // Choosing every day unchecks it with a warning.
    Form().everyDay->click();
    EXPECT_FALSE(Form().autoDelete->isChecked());
    EXPECT_EQ(LastBalloon(), "每天执行的任务，不可以在执行后自动删除，已取消自动删除任务！");
    EXPECT_EQ(m_fakes.tray.balloons.back().icon, BalloonIcon::Warning);

    // Checking it again while every day is chosen is refused with a second message.
    Form().autoDelete->click();
    EXPECT_FALSE(Form().autoDelete->isChecked());
    EXPECT_EQ(LastBalloon(), "注意，此项任务您选择每天执行的，不可以在执行完毕后自动删除。");

    // A weekly task may delete itself.
    Form().weekly->click();
    Form().autoDelete->click();
    EXPECT_TRUE(Form().autoDelete->isChecked());
}

TEST_F(TaskEditorWindowTest, BrowsingForAPathNeedsItsActionAndSharesTheFilter) {
    // Without the open action chosen, browsing shows a balloon and opens no dialog, so no filter
    // is recorded.
    Form().browseOpen->click();
    EXPECT_EQ(LastBalloon(), "请选择此项！！！");
    EXPECT_TRUE(m_fakes.dialogs.fileFilters.empty());

    Form().open->click();
    // The first browse takes the path; the second answer is nullopt, a cancel, which leaves the
    // path as it was.
    m_fakes.dialogs.fileAnswers = {std::string("/home/user/电影/a b.mkv"), std::nullopt};
    Form().browseOpen->click();
    Form().browseOpen->click(); // cancelled: the path stays
    EXPECT_EQ(Form().openPath->text().toStdString(), "/home/user/电影/a b.mkv");

    m_fakes.dialogs.fileAnswers = {std::string("/music/tone.ogg"), std::nullopt};
    // browseTone takes the first answer and the following browseOpen is cancelled, so the open
    // path stays.
    Form().browseTone->click();
    Form().browseOpen->click();
    EXPECT_EQ(Form().tone->text().toStdString(), "/music/tone.ogg");
    // The open browses use an empty filter until the tone browse; the open browse after it uses
    // the tone filter too.
    EXPECT_EQ(
        m_fakes.dialogs.fileFilters,
        (std::vector<std::string>{"", "", std::string(kToneFilter), std::string(kToneFilter)}));
    // QtFileFilter turns the filter into Qt's "name (patterns);;All files (*.*)" form.
    EXPECT_EQ(QtFileFilter(std::string(kToneFilter)),
              "playablefiles (*.mo3 *.xm *.mod *.s3m *.it *.mtm *.umx *.mp3 *.mp2 *.mp1 *.ogg "
              "*.wav *.aif);;All "
              "files (*.*)");
}

TEST_F(TaskEditorWindowTest, ThePreviewPlaysStopsAndEndsWithAnAddition) {
    const std::string tone = m_folder.File("tone.wav");
    // A one-second 16-bit mono WAV at 44100 Hz, long enough to still be playing when checked.
    ASSERT_TRUE(WriteTone(tone, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 1.0}));
    Form().tone->setText(QString::fromStdString(tone));
    // Each preview click toggles the caption between 试听 and 停止 and starts or stops a channel.
    Form().preview->click();
    EXPECT_EQ(Caption(Form().preview), "停止");
    const StreamHandle playing = m_editor->PreviewChannel();
    EXPECT_EQ(m_fakes.audio.IsActive(playing), 1);
    Form().preview->click();
    EXPECT_EQ(Caption(Form().preview), "试听");
    EXPECT_EQ(m_fakes.audio.IsActive(playing), 0);

    Form().preview->click();
    const StreamHandle again = m_editor->PreviewChannel();
    // Adding a task stops a running preview.
    Form().add->click();
    EXPECT_EQ(m_fakes.audio.IsActive(again), 0);
    EXPECT_EQ(Caption(Form().preview), "试听");

    // A tone picked while previewing stops the preview.
    Form().preview->click();
    const StreamHandle third = m_editor->PreviewChannel();
    m_fakes.dialogs.fileAnswers = {tone};
    Form().browseTone->click();
    EXPECT_EQ(m_fakes.audio.IsActive(third), 0);
    EXPECT_EQ(Caption(Form().preview), "试听");
}

TEST_F(TaskEditorWindowTest, AnUnplayableOrMissingToneWarnsAndWaitsForTheStop) {
    // An empty tone text is reset to the default tone, which this temporary program folder lacks.
    Form().tone->setText("");
    Form().preview->click(); // the default tone, missing in this program folder
    EXPECT_EQ(Form().tone->text().toStdString(), "默认铃声");
    // No channel is made, yet the caption shows 停止, so one more click is needed to get back to 试听.
    EXPECT_EQ(m_editor->PreviewChannel(), 0u);
    EXPECT_EQ(LastBalloon(), "声音文件不能播放，请确认是以下格式：*.mo3;*.xm;*.mod;*.s3m;*.it;*."
                             "mtm;*.umx;*.mp3;*.mp2;*.mp1;*.ogg;*."
                             "wav;*.aif");
    EXPECT_EQ(m_fakes.tray.balloons.back().icon, BalloonIcon::Warning);
    EXPECT_EQ(Caption(Form().preview), "停止");
    Form().preview->click();
    EXPECT_EQ(Caption(Form().preview), "试听");
}

TEST_F(TaskEditorWindowTest, ClosingRebuildsTheDueListAndStopsThePreview) {
    const std::string tone = m_folder.File("tone.wav");
    ASSERT_TRUE(WriteTone(tone, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, 1.0}));
    Form().tone->setText(QString::fromStdString(tone));
    Form().preview->click();
    const StreamHandle playing = m_editor->PreviewChannel();
    // The add stops the first preview; the next click starts a new one.
    Form().add->click();
    Form().preview->click();
    // Adding alone does not rebuild the due list.
    EXPECT_TRUE(m_scheduler.DueToday().empty());
    // Closing rebuilds it, now with the new record for today, and stops the preview channel.
    m_editor->reject();
    EXPECT_EQ(m_scheduler.DueToday().size(), 1u);
    EXPECT_EQ(m_fakes.audio.IsActive(playing), 0);
    EXPECT_EQ(m_fakes.audio.IsActive(m_editor->PreviewChannel()), 0);
}

} // namespace
} // namespace horavox
