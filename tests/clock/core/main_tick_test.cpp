/*
 * Exercises MainTick::Run, the per-second tick, against a fake clock and recording targets. Once
 * per minute it calls CheckDueTasks, then AnnounceTime on the hour and half hour,
 * StartMidnightRebuild at 0:00 and QueryWeather at switched times; ticks also count a shutdown
 * countdown down and update the clock face while the window shows. RecordingTargets logs each call
 * as a string so tests compare whole sequences in order, and TickAt sets the clock, clears the log
 * and runs one tick.
 */
#include "clock/core/chime_settings.h"
#include "clock/core/main_tick.h"
#include "clock/platform/fakes/fake_platform.h"
#include "clock/settings/config_keys.h"
#include "tests/clock/temp_folder.h"

#include <gtest/gtest.h>

namespace horavox {
namespace {

class RecordingTargets final : public TickTargets {
public:
    // Hour and minute are logged unpadded, so 8:00 appears as check 8:0.
    void CheckDueTasks(int hour, int minute) override {
        calls.push_back("check " + std::to_string(hour) + ":" + std::to_string(minute));
    }
    void AnnounceTime() override { calls.push_back("announce"); }
    void StartMidnightRebuild() override { calls.push_back("midnight"); }
    void QueryWeather() override { calls.push_back("weather"); }
    bool IsMainWindowVisible() const override { return visible; }
    // Keeps only the last text shown; IsMainWindowVisible answers with visible.
    void ShowClockFace(const std::string& text) override { face = text; }

    std::vector<std::string> calls;
    std::string face;
    bool visible = true;
};

class MainTickTest : public testing::Test {
protected:
    void SetUp() override {
        m_config.Write(keys::kClock, keys::kHourlyChime, "真");
        m_config.Write(keys::kClock, keys::kHalfHourChime, "真");
        // Loading after the writes turns both chime flags on in m_state.
        LoadChimeSettings(Context());
    }
    ClockContext Context() { return {m_state, m_config, m_fakes.View()}; }

    // One tick at h:m:s; returns what it called.
    std::vector<std::string> TickAt(int hour, int minute, int second) {
        m_targets.calls.clear();
        m_fakes.clock.SetTime(hour, minute, second);
        m_tick.Run();
        return m_targets.calls;
    }

    using Calls = std::vector<std::string>;
    TempFolder m_folder;
    Config m_config{m_folder.File("sys.ini")};
    FakePlatform m_fakes;
    ProgramState m_state;
    RecordingTargets m_targets;
    // Built last, from a context over the members above and the recording targets.
    MainTick m_tick{Context(), m_targets};
};

TEST_F(MainTickTest, ChimesOnTheFullAndHalfHourOnly) {
    EXPECT_EQ(TickAt(8, 0, 0), (Calls{"check 8:0", "announce"}));
    EXPECT_EQ(TickAt(8, 15, 0), (Calls{"check 8:15"}));
    EXPECT_EQ(TickAt(8, 30, 0), (Calls{"check 8:30", "announce"}));
    // A second tick in an already worked minute does nothing, and turning the half-hour chime off
    // drops only the announce.
    EXPECT_EQ(TickAt(8, 30, 1), Calls{});
    m_state.HalfHourChimeOn = false;
    EXPECT_EQ(TickAt(9, 30, 0), (Calls{"check 9:30"}));
}

TEST_F(MainTickTest, MidnightChecksYesterdaysListThenRebuilds) {
    EXPECT_EQ(TickAt(0, 0, 0), (Calls{"check 0:0", "announce", "midnight"}));
    m_state.HourlyChimeOn = false;
    // A new date makes the repeated 0:00:00 a new minute; with the hourly chime off, the rebuild
    // still follows the check.
    m_fakes.clock.Set({.year = 2026, .month = 12, .day = 14});
    EXPECT_EQ(TickAt(0, 0, 0), (Calls{"check 0:0", "midnight"}));
}

TEST_F(MainTickTest, WeatherNeedsItsTimeSwitchAndTheWeatherSwitch) {
    m_state.HourlyChimeOn = false;
    m_config.Write(keys::kClock, keys::kWeatherMorning, "真");
    m_config.Write(keys::kClock, keys::kWeatherOn, "假");
    LoadChimeSettings(Context());
    // Loading reset HourlyChimeOn from the config SetUp wrote, hence switching it off again.
    m_state.HourlyChimeOn = false;
    EXPECT_EQ(TickAt(7, 0, 0), (Calls{"check 7:0"}));
    // The weather switch is written without reloading and still takes effect; day 2 makes 7:00 a
    // new minute.
    m_config.Write(keys::kClock, keys::kWeatherOn, "真");
    m_fakes.clock.Set({.day = 2});
    EXPECT_EQ(TickAt(7, 0, 0), (Calls{"check 7:0", "weather"}));
    // The switches of 12:00 and 19:00 are missing, so off.
    EXPECT_EQ(TickAt(12, 0, 0), (Calls{"check 12:0"}));
    EXPECT_EQ(TickAt(19, 0, 0), (Calls{"check 19:0"}));
}

TEST_F(MainTickTest, CountdownWarnsOnceAtSixtySecondsAndPowersOffAtZero) {
    // Each tick takes one off: 61 at :05, 60 at :06 with the single warning, 1 after the loop's 59
    // ticks, and 0 on the next tick, which forces a power-off and quits.
    m_state.ShutdownCountdown = 62;
    TickAt(10, 0, 5);
    EXPECT_TRUE(m_fakes.tray.balloons.empty());
    TickAt(10, 0, 6);
    ASSERT_EQ(m_fakes.tray.Texts(),
              std::vector<std::string>{"警告：系统将在60后关闭，请保存所需信息！放置丢失必要的信息"});
    EXPECT_EQ(m_fakes.tray.balloons[0].title, "温馨提示！");
    for (int second = 7; second < 66; ++second) {
        // second % 60 wraps 60..65 to 0..5 within 10:01; only the count matters here.
        TickAt(10, 1, second % 60);
    }
    EXPECT_EQ(m_state.ShutdownCountdown, 1);
    EXPECT_TRUE(m_fakes.power.requests.empty());
    EXPECT_EQ(m_fakes.tray.balloons.size(), 1u);
    TickAt(10, 2, 6);
    EXPECT_EQ(m_state.ShutdownCountdown, 0);
    ASSERT_EQ(m_fakes.power.requests.size(), 1u);
    EXPECT_EQ(m_fakes.power.requests[0].action, PowerAction::PowerOff);
    EXPECT_TRUE(m_fakes.power.requests[0].force);
    EXPECT_EQ(m_fakes.eventLoop.quitCount, 1);
}

TEST_F(MainTickTest, ShortCountdownHasNoWarning) {
    // A countdown that starts below 60 never passes the warning and still powers off at 0.
    m_state.ShutdownCountdown = 30;
    for (int second = 0; second < 30; ++second) {
        TickAt(10, 0, second);
    }
    EXPECT_TRUE(m_fakes.tray.balloons.empty());
    EXPECT_EQ(m_fakes.power.requests.size(), 1u);
}

TEST_F(MainTickTest, ClockFaceOnlyWhileVisible) {
    m_targets.visible = false;
    TickAt(7, 5, 9);
    EXPECT_EQ(m_targets.face, "");
    m_targets.visible = true;
    TickAt(7, 5, 10);
    // Hours, minutes and seconds are padded to two digits.
    EXPECT_EQ(m_targets.face, "07:05:10");
}

TEST_F(MainTickTest, DoNotDisturbSilencesChimesAndWeatherUntilLeft) {
    m_config.Write(keys::kClock, keys::kWeatherMorning, "真");
    m_config.Write(keys::kClock, keys::kWeatherOn, "真");
    LoadChimeSettings(Context());
    // Each toggle shows a balloon, the first with the Warning icon; in the mode due tasks are
    // still checked.
    ToggleDoNotDisturb(Context());
    EXPECT_TRUE(m_state.doNotDisturb);
    EXPECT_EQ(TickAt(7, 0, 0), (Calls{"check 7:0"}));
    EXPECT_EQ(TickAt(7, 30, 0), (Calls{"check 7:30"}));
    ToggleDoNotDisturb(Context());
    EXPECT_FALSE(m_state.doNotDisturb);
    // Day 2 makes 7:00 a new minute once more.
    m_fakes.clock.Set({.day = 2});
    EXPECT_EQ(TickAt(7, 0, 0), (Calls{"check 7:0", "announce", "weather"}));
    EXPECT_EQ(m_fakes.tray.Texts(),
              (std::vector<std::string>{"进入免打扰模式！自动报时关闭，天气预报关闭。",
                                        "取消免打扰模式。"}));
    EXPECT_EQ(m_fakes.tray.balloons[0].icon, BalloonIcon::Warning);
}

// The timer may fire late, early, twice in a second, or the wall clock may jump.
TEST_F(MainTickTest, EachMinuteIsWorkedOnceWhateverTheTimerDoes) {
    struct Step {
        int hour, minute, second;
        Calls calls;
    };
    // The cases show each minute worked at most once, on a tick at its second 0 or at second 1
    // straight after a tick in the minute before; a tick that lands later in a minute, after a
    // start or a jump, leaves that minute unworked.
    const Step steps[] = {
        {7, 59, 58, {}},
        {7, 59, 59, {}},
        // Late: second 0 was skipped, the first tick of the minute still does the work.
        {8, 0, 1, {"check 8:0", "announce"}},
        {8, 0, 2, {}},
        // Twice within one second.
        {8, 0, 59, {}},
        {8, 1, 0, {"check 8:1"}},
        {8, 1, 0, {}},
        // Early then on time: the tick at 8:01:59.99 reads 59, the next reads 0.
        {8, 1, 59, {}},
        {8, 2, 0, {"check 8:2"}},
        // A jump forward (suspend and resume) into the middle of a minute: nothing replayed.
        {9, 30, 20, {}},
        {9, 30, 21, {}},
        {9, 31, 0, {"check 9:31"}},
        // A jump back (manual change) into the middle of a minute: nothing either.
        {9, 0, 30, {}},
        {9, 1, 0, {"check 9:1"}},
        // A long stall ending exactly on second 0 works that minute only.
        {9, 5, 0, {"check 9:5"}},
    };
    for (const Step& step : steps) {
        // Streams the step's time so a failure names it.
        EXPECT_EQ(TickAt(step.hour, step.minute, step.second), step.calls)
            << step.hour << ":" << step.minute << ":" << step.second;
    }
}

TEST_F(MainTickTest, StartingInTheMiddleOfAMinuteWaitsForTheNextOne) {
    // A first tick in mid-minute does nothing, and neither does a later tick in that minute.
    EXPECT_EQ(TickAt(8, 0, 30), Calls{});
    EXPECT_EQ(TickAt(8, 0, 31), Calls{});
    EXPECT_EQ(TickAt(8, 1, 0), (Calls{"check 8:1"}));
}

TEST_F(MainTickTest, TheDayIsPartOfTheMinute) {
    m_fakes.clock.Set({.year = 2026, .month = 12, .day = 31});
    EXPECT_EQ(TickAt(23, 59, 59), Calls{});
    m_fakes.clock.Set({.year = 2027, .month = 1, .day = 1});
    // The date changes with the time, so 0:00:01 on the next day is a late midnight with all three
    // calls.
    EXPECT_EQ(TickAt(0, 0, 1), (Calls{"check 0:0", "announce", "midnight"}));
}

} // namespace
} // namespace horavox
