// What each task action does when it runs, and the alarm with F9.
#include "clock/core/talking_clock.h"
#include "tests/clock/player/sound_fixtures.h"
#include "tests/clock/scheduler/scheduler_fixture.h"

#include <sndfile.h>

namespace horavox {
namespace {

// Fixture that runs tasks through the same due list and check as the tick, with the fake audio
// ready for alarms.
class TaskExecutionTest : public SchedulerFixture {
protected:
    void SetUp() override {
        SchedulerFixture::SetUp();
        ASSERT_TRUE(m_fakes.audio.Init());
    }
    // Adds the task and runs it as the tick would at its minute.
    void Run(const TaskRecord& task) {
        // The task is added, the list rebuilt and the check run at the task's own minute, e.g.
        // "22:0" → 1320 → Tick(22, 0).
        Add(task);
        m_scheduler.RebuildDueList();
        const int minute = ClockMinute(task.time);
        Tick(minute / 60, minute % 60);
    }
    std::string Tone(double seconds) {
        // Each call overwrites the same tone.wav in the program folder with a mono 44100 Hz WAV of
        // the given length.
        const std::string path = m_folder.File("tone.wav");
        EXPECT_TRUE(WriteTone(path, {SF_FORMAT_WAV | SF_FORMAT_PCM_16, 44100, 1, seconds}));
        return path;
    }
};

TEST_F(TaskExecutionTest, ShutdownStopsTheTickWarnsWaitsAndAsksTheSystem) {
    // A shutdown stops the tick through the host once, sleeps 2000 then 50000 ms, shows the notice
    // then a warning, and asks for an unforced reboot.
    Run({"每天", "22:0", std::string(kActionShutdown), "重启", "晚安", false});
    EXPECT_EQ(m_host.tickStops, 1);
    EXPECT_EQ(m_fakes.workers.sleeps, (std::vector<int>{2000, 50000}));
    ASSERT_EQ(m_fakes.tray.balloons.size(), 2u);
    EXPECT_EQ(m_fakes.tray.balloons[0].text, "任务提示关闭系统\r\n备注：晚安");
    EXPECT_EQ(m_fakes.tray.balloons[1].text, kShutdownWarning);
    EXPECT_EQ(m_fakes.tray.balloons[1].icon, BalloonIcon::Warning);
    ASSERT_EQ(m_fakes.power.requests.size(), 1u);
    EXPECT_EQ(m_fakes.power.requests[0].action, PowerAction::Reboot);
    EXPECT_FALSE(m_fakes.power.requests[0].force);
}

TEST_F(TaskExecutionTest, AShutdownWithAnUnknownItemOnlyStopsTheTick) {
    // With the fake refusing power requests and the unknown item "睡觉", no request is made; the
    // tick still stops and the auto-delete still runs.
    m_fakes.power.allow = false;
    Run({"每天", "22:0", std::string(kActionShutdown), "睡觉", "", true});
    EXPECT_EQ(m_host.tickStops, 1);
    EXPECT_TRUE(m_fakes.power.requests.empty());
    EXPECT_TRUE(Items().empty()); // the deletion follows anyway
}

TEST_F(TaskExecutionTest, ACommandGoesToTheShellUnchanged) {
    // Quotes, a substitution, an rm and a second line reach the fake shell as one script,
    // unchanged.
    const std::string command = "echo \"$(whoami)\"; rm -f '/tmp/x y'\nexit 3";
    Run({"每天", "9:0", std::string(kActionCommand), command, "", false});
    EXPECT_EQ(m_fakes.shell.scripts, std::vector<std::string>{command});
    EXPECT_TRUE(m_fakes.shell.opened.empty());
}

TEST_F(TaskExecutionTest, EndingTasksSplitsAtSingleBlanks) {
    // "a.exe  b.exe" has two blanks, so splitting at single blanks leaves an empty name between
    // them that ends nothing; a.exe ends pid 11 ("A.EXE") and not 14, and b.exe ends 12.
    m_fakes.processes.processes = {{11, "A.EXE"}, {12, "b.exe"}, {13, "c.exe"}, {14, "a.exe"}};
    Run({"每天", "9:0", std::string(kActionEndProcess), "a.exe  b.exe", "", false});
    EXPECT_EQ(m_fakes.processes.ended, (std::vector<int>{11, 12}));
}

TEST_F(TaskExecutionTest, UnknownActionsOnlyShowTheNotice) {
    // An unknown action still starts one worker, which only shows the notice.
    Run({"每天", "9:0", "跳舞", "x", "", false});
    EXPECT_EQ(m_fakes.tray.Texts(), std::vector<std::string>{"任务提示跳舞\r\n备注："});
    EXPECT_EQ(m_fakes.workers.started, 1);
}

TEST_F(TaskExecutionTest, AnAlarmRingsOnceAndF9StopsIt) {
    const std::string tone = Tone(0.5);
    // The alarm plays the half-second tone on a new channel, sleeps 5000 ms once and ends with the
    // F9 hint.
    Run({"每天", "7:0", std::string(kActionAlarm), tone, "起床", false});
    const StreamHandle alarm = m_scheduler.AlarmChannel();
    ASSERT_NE(alarm, 0u);
    EXPECT_EQ(m_fakes.audio.IsActive(alarm), 1);
    EXPECT_EQ(m_fakes.workers.sleeps, std::vector<int>{5000});
    EXPECT_EQ(m_fakes.tray.Texts().back(), " F9 键 退出 闹钟！");

    // The first F9 stops and frees the channel (length -1) without speaking; the second finds no
    // alarm and announces the time.
    m_scheduler.StopAlarmOrSpeak();
    EXPECT_EQ(m_fakes.audio.IsActive(alarm), 0);
    EXPECT_EQ(m_fakes.audio.GetLength(alarm), -1); // freed
    EXPECT_EQ(m_host.announcements, 0);
    m_scheduler.StopAlarmOrSpeak();
    EXPECT_EQ(m_host.announcements, 1);
}

TEST_F(TaskExecutionTest, F9AfterTheToneHasEndedSpeaksTheTime) {
    // Ten rounds of 1024 frames are 10240 frames, more than the tone's 0.05 × 44100 = 2205, so the
    // tone has ended before F9.
    m_scheduler.RingAlarm(Tone(0.05));
    const StreamHandle alarm = m_scheduler.AlarmChannel();
    for (int i = 0; i < 10; ++i) {
        m_fakes.audio.Feed();
        m_fakes.audioOutput.Render(1024);
    }
    EXPECT_EQ(m_fakes.audio.IsActive(alarm), 0);
    m_scheduler.StopAlarmOrSpeak();
    EXPECT_EQ(m_host.announcements, 1);

    // The next alarm releases the one that has rung out.
    m_scheduler.RingAlarm(Tone(0.05));
    EXPECT_EQ(m_fakes.audio.GetLength(alarm), -1);
    EXPECT_NE(m_scheduler.AlarmChannel(), alarm);
}

TEST_F(TaskExecutionTest, AMissingOrUnplayableToneIsReportedAndKeepsTheChannel) {
    m_scheduler.RingAlarm(Tone(0.5));
    const StreamHandle ringing = m_scheduler.AlarmChannel();

    // The default tone needs a voice folder; without one a message box reports it.
    m_scheduler.RingAlarm("默认铃声"); // the program folder has no voice folder
    ASSERT_EQ(m_fakes.dialogs.boxes.size(), 1u);
    EXPECT_EQ(m_fakes.dialogs.boxes[0].text, "没有找到mp3，请确认地址是否正确！！！");
    EXPECT_EQ(m_fakes.dialogs.boxes[0].caption, "信息：");
    EXPECT_EQ(m_fakes.dialogs.boxes[0].buttons, MessageButtons::Ok);

    const std::string text = m_folder.File("tone.mp3");
    // A file of plain text with an .mp3 name fails to play and gives an error balloon.
    WriteFileBytes(text, "no sound in here");
    m_scheduler.RingAlarm(text);
    EXPECT_EQ(m_fakes.tray.balloons.back().text, "mp3铃声不能播放。");
    EXPECT_EQ(m_fakes.tray.balloons.back().icon, BalloonIcon::Error);
    // Neither failure replaces or stops the channel already ringing.
    EXPECT_EQ(m_scheduler.AlarmChannel(), ringing);
    EXPECT_EQ(m_fakes.audio.IsActive(ringing), 1);
}

TEST_F(TaskExecutionTest, TheDefaultToneComesFromTheVoiceFolder) {
    // With the voice folder and a layer III MPEG at DefaultTonePath, the default tone rings.
    std::filesystem::create_directory(m_folder.File("voice"));
    ASSERT_TRUE(WriteTone(DefaultTonePath(m_folder.Path()),
                          {SF_FORMAT_MPEG | SF_FORMAT_MPEG_LAYER_III, 44100, 2, 0.5}));
    m_scheduler.RingAlarm("默认铃声");
    EXPECT_EQ(m_fakes.audio.IsActive(m_scheduler.AlarmChannel()), 1);
}

TEST_F(TaskExecutionTest, TheAlarmSpeaksTheTimeUnlessAChimeDoes) {
    struct Case {
        bool hourly, halfHour, withAlarm;
        int hour, minute;
        bool speaks;
    };
    // Speech needs ChimeWithAlarm; at :00 and :30 it is silent if either chime is on, e.g. 9:0
    // with only the half-hour chime and 9:30 with only the hourly chime, while 8:31, or 8:30 with
    // both chimes off, speaks.
    const Case cases[] = {
        {true, true, true, 8, 30, false},  {true, true, true, 8, 31, true},
        {false, false, true, 8, 30, true}, {true, false, true, 9, 0, false},
        {false, true, true, 9, 0, false},  {true, false, true, 9, 30, false},
        {true, true, false, 8, 31, false},
    };
    m_state.VoiceFiles = BuildVoiceFiles(m_folder.Path());
    for (const Case& c : cases) {
        SCOPED_TRACE(std::to_string(c.hour) + ":" + std::to_string(c.minute));
        m_state.HourlyChimeOn = c.hourly;
        m_state.HalfHourChimeOn = c.halfHour;
        m_state.ChimeWithAlarm = c.withAlarm;
        m_fakes.sound.events.clear();
        const std::string time = std::to_string(c.hour) + ":" + std::to_string(c.minute);
        {
            const auto table = m_scheduler.Tasks().Lock();
            // The table is cleared each round so only this case's alarm is in the rebuilt list.
            table->Clear();
        }
        Run({"每天", time, std::string(kActionAlarm), "默认铃声", "", false});
        EXPECT_EQ(!m_fakes.sound.events.empty(), c.speaks);
        if (c.speaks) {
            // The first sound is the voice file whose index is the first element of SpeechSequence
            // for that hour and minute.
            EXPECT_EQ(m_fakes.sound.events.front().path,
                      m_state.VoiceFiles[static_cast<size_t>(SpeechSequence(c.hour, c.minute)[0])]);
        }
    }
}

} // namespace
} // namespace horavox
