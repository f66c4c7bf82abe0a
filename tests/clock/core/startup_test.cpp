/*
 * Checks what OnMainWindowCreated does at start-up for different settings files, process lists and
 * first-run markers. App() builds the ClockApp only on first use, so a test can write settings or
 * configure fakes before the app reads them. The fixture's Config writes the same sys.ini the app
 * will read. SingleInstanceTest seeds a process list in which another copy is running, so start-up
 * must ask the user first.
 */
#include "clock/core/clock_app.h"
#include "clock/platform/fakes/fake_platform.h"
#include "clock/settings/config_keys.h"
#include "tests/clock/temp_folder.h"

#include <QLabel>
#include <QMenuBar>

#include <gtest/gtest.h>

namespace horavox {
namespace {

class StartUpTest : public testing::Test {
protected:
    ClockApp& App() {
        if (!m_app) {
            m_app = std::make_unique<ClockApp>(m_fakes.View(),
                                               ProgramPaths{m_folder.Path(), "horavox"});
        }
        return *m_app;
    }
    Config& Settings() { return m_config; }
    MainWindow& Window() { return App().Window(); }

    TempFolder m_folder;
    Config m_config{m_folder.File("sys.ini")};
    FakePlatform m_fakes;
    std::unique_ptr<ClockApp> m_app;
};

// With no settings, the window starts in mode 0, horizontally centred at the top: (1280 - 235) / 2
// = 522. Start-up writes nothing, so no first-run key appears and sys.ini is never created.
TEST_F(StartUpTest, WithoutSettingsFileStartsCompactCentredAndVisible) {
    m_fakes.screen.width = 1280;
    ASSERT_TRUE(App().OnMainWindowCreated());
    EXPECT_EQ(App().State().DisplayMode, 0);
    EXPECT_EQ(Window().size(), QSize(235, 66));
    EXPECT_FALSE(Window().menuBar()->isVisible());
    EXPECT_EQ(Window().pos(), QPoint((1280 - 235) / 2, 0));
    EXPECT_TRUE(Window().isVisible());
    EXPECT_TRUE(m_fakes.dialogs.splashes.empty());
    EXPECT_EQ(m_config.Read(keys::kClock, keys::kFirstRun, "<none>"), "<none>");
    EXPECT_FALSE(std::filesystem::exists(m_folder.File("sys.ini")));
}

TEST_F(StartUpTest, FullModeFromTheSettings) {
    m_config.Write(keys::kClock, keys::kDisplayMode, "1");
    ASSERT_TRUE(App().OnMainWindowCreated());
    EXPECT_EQ(Window().size(), QSize(273, 167));
    EXPECT_EQ(Window().windowTitle().toStdString(), "【LumenVale】钟点鹊V3.1");
    EXPECT_EQ(Window().Form().face->pos(), QPoint(11, 7));
    EXPECT_FALSE(Window().windowFlags().testFlag(Qt::FramelessWindowHint));
}

// The voice list holds 14 files, and index 13 is 0.wav, matching the order used by the speech
// sequences.
TEST_F(StartUpTest, SequenceOfNoticesAndTheFirstAnnouncement) {
    m_fakes.clock.SetTime(8, 5, 0);
    ASSERT_TRUE(App().OnMainWindowCreated());
    ASSERT_FALSE(m_fakes.tray.balloons.empty());
    // The scheduler's table is not there, so the failure notice greets the user.
    EXPECT_EQ(m_fakes.tray.balloons[0].text, kTableFailedMessage);
    EXPECT_EQ(m_fakes.tray.balloons[0].title, "温馨提示！");
    EXPECT_EQ(m_fakes.tray.tip, kTrayTip);
    EXPECT_EQ(App().State().VoiceFiles.size(), 14u);
    EXPECT_EQ(App().State().VoiceFiles[13], m_folder.Path() + "/voice/0.wav");
    // 8:05 is spoken at once: eight, dian, zero, five, fen.
    ASSERT_EQ(m_fakes.sound.events.size(), 5u);
    EXPECT_EQ(m_fakes.sound.events[0].path, m_folder.Path() + "/voice/8.wav");
    EXPECT_EQ(m_fakes.sound.events[4].path, m_folder.Path() + "/voice/fen.wav");
}

// The marker "0" triggers the splash at once and sets the marker to "1". The readme opens only
// once deferred work runs, after at least kFirstRunReadmeDelayMs of simulated time.
TEST_F(StartUpTest, FirstRunShowsSplashOpensReadmeLaterAndMarksIt) {
    m_config.Write(keys::kClock, keys::kFirstRun, "0");
    ASSERT_TRUE(App().OnMainWindowCreated());
    EXPECT_EQ(m_fakes.dialogs.splashes, std::vector<std::string>{m_folder.Path() + "/Lumen Vale.bmp"});
    EXPECT_EQ(m_config.Read(keys::kClock, keys::kFirstRun), "1");
    EXPECT_TRUE(m_fakes.shell.opened.empty());
    m_fakes.eventLoop.RunDeferred();
    EXPECT_EQ(m_fakes.shell.opened, std::vector<std::string>{m_folder.Path() + "/读我.txt"});
    EXPECT_GE(m_fakes.timeline.elapsedMs, kFirstRunReadmeDelayMs);
}

// Only "0" counts as a first run.
TEST_F(StartUpTest, FirstRunMarkerOtherThanZeroDoesNothing) {
    m_config.Write(keys::kClock, keys::kFirstRun, "1");
    ASSERT_TRUE(App().OnMainWindowCreated());
    m_fakes.eventLoop.RunDeferred();
    EXPECT_TRUE(m_fakes.dialogs.splashes.empty());
    EXPECT_TRUE(m_fakes.shell.opened.empty());
}

// A saved position reads "y.x", so "20.512" gives (512,20). A negative y becomes 0, and "1.2.3"
// gives (2,0): y ends at 0 and the third field is ignored. An empty or one-field value falls back
// to the centred default. That default assumes the fake screen is 1280 wide without setting it.
TEST_F(StartUpTest, RememberedPositions) {
    const struct {
        const char* saved;
        QPoint expected;
    } cases[] = {
        {"20.512", {512, 20}},
        {"0.0", {0, 0}},
        {"-150.300", {300, 0}},
        {"1.2.3", {2, 0}},
        {"", {(1280 - 235) / 2, 0}},
        {"77", {(1280 - 235) / 2, 0}},
    };
    // Each case gets its own folder, settings and app, so nothing carries over between cases.
    for (const auto& c : cases) {
        TempFolder folder;
        Config config(folder.File("sys.ini"));
        config.Write(keys::kClock, keys::kRememberPosition, "真");
        if (*c.saved != '\0') {
            config.Write(keys::kPosition, keys::kSavedPosition, c.saved);
        }
        FakePlatform fakes;
        ClockApp app(fakes.View(), {folder.Path(), "horavox"});
        ASSERT_TRUE(app.OnMainWindowCreated());
        EXPECT_EQ(app.Window().pos(), c.expected) << c.saved;
    }
}

// A hidden start keeps the window hidden and shows the Alt+D hint exactly kHiddenStartHintDelayMs
// of simulated time later.
TEST_F(StartUpTest, HiddenStartHintsAtAltDAfterThreeSeconds) {
    m_config.Write(keys::kClock, keys::kStartHidden, "真");
    ASSERT_TRUE(App().OnMainWindowCreated());
    EXPECT_FALSE(Window().isVisible());
    const size_t before = m_fakes.tray.balloons.size();
    const long long startMs = m_fakes.timeline.elapsedMs;
    m_fakes.eventLoop.RunDeferred();
    ASSERT_EQ(m_fakes.tray.balloons.size(), before + 1);
    EXPECT_EQ(m_fakes.tray.balloons.back().text, "您设置了隐藏窗口，按  Alt+D  即可显示主窗口。");
    EXPECT_EQ(m_fakes.timeline.elapsedMs - startMs, kHiddenStartHintDelayMs);
    EXPECT_FALSE(Window().isVisible());
}

class SingleInstanceTest : public StartUpTest {
protected:
    // This process is pid 200. Only pid 150 is expected to be ended, so neither the own pid nor
    // pid 300, whose name differs in case, counts as another copy.
    void SetUp() override {
        m_fakes.processes.ownPid = 200;
        m_fakes.processes.processes = {{1, "systemd"}, {150, "horavox"}, {200, "horavox"},
                                       {300, "Horavox"}};
    }
};

// Answering Yes shows one YesNo warning box, ends pid 150, waits 500 ms, then starts up normally
// without quitting.
TEST_F(SingleInstanceTest, YesEndsTheOtherCopyAndStartsUp) {
    m_fakes.dialogs.answers = {MessageResult::Yes};
    ASSERT_TRUE(App().OnMainWindowCreated());
    ASSERT_EQ(m_fakes.dialogs.boxes.size(), 1u);
    const auto& box = m_fakes.dialogs.boxes[0];
    EXPECT_EQ(box.caption, "重复运行");
    EXPECT_EQ(box.text, "检测到您系统后台已经在运行【Horavox.exe】，不可以重复运行。\r\n"
                        "是：结束以前运行的，继续运行，\r\n否：退出操作。");
    EXPECT_EQ(box.buttons, MessageButtons::YesNo);
    EXPECT_EQ(box.icon, MessageIcon::Warning);
    EXPECT_EQ(m_fakes.processes.ended, std::vector<int>{150});
    EXPECT_EQ(m_fakes.eventLoop.waits.front(), 500);
    EXPECT_EQ(m_fakes.eventLoop.quitCount, 0);
    EXPECT_TRUE(Window().isVisible());
}

// Answering No must make start-up return false and quit once, before anything else happens. No
// process is ended, no balloon or splash appears, the first-run marker stays "0" and the window
// stays hidden.
TEST_F(SingleInstanceTest, NoEndsThisCopyBeforeTouchingAnything) {
    m_fakes.dialogs.answers = {MessageResult::No};
    m_config.Write(keys::kClock, keys::kFirstRun, "0");
    EXPECT_FALSE(App().OnMainWindowCreated());
    EXPECT_EQ(m_fakes.eventLoop.quitCount, 1);
    EXPECT_TRUE(m_fakes.processes.ended.empty());
    EXPECT_TRUE(m_fakes.tray.balloons.empty());
    EXPECT_TRUE(m_fakes.dialogs.splashes.empty());
    EXPECT_EQ(m_config.Read(keys::kClock, keys::kFirstRun), "0");
    EXPECT_FALSE(Window().isVisible());
}

TEST_F(SingleInstanceTest, OneCopyAloneIsNotAsked) {
    // An exact name match is needed; "horavox-old" is not another copy, so no question is asked.
    m_fakes.processes.processes = {{200, "horavox"}, {300, "horavox-old"}};
    ASSERT_TRUE(App().OnMainWindowCreated());
    EXPECT_TRUE(m_fakes.dialogs.boxes.empty());
}

} // namespace
} // namespace horavox
