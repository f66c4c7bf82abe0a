/*
 * Drives ClockApp::ExitProgram through the fake platform and checks each answer to the exit
 * dialog: Cancel stops the looping exit sound and keeps the window, No saves the window position
 * and quits, and Yes also requests a power-off before quitting. SetUp creates the main window and
 * moves it, then clears the recorded sounds and balloons so each test sees only what exiting
 * produced.
 */
#include "clock/core/clock_app.h"
#include "clock/platform/fakes/fake_platform.h"
#include "clock/settings/config_keys.h"
#include "tests/clock/temp_folder.h"

#include <gtest/gtest.h>

namespace horavox {
namespace {

class ExitProgramTest : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(m_app.OnMainWindowCreated());
        // Left 512, top 20, the position the save tests expect.
        m_app.Window().move(512, 20);
        m_fakes.sound.events.clear();
        m_fakes.tray.balloons.clear();
    }
    std::string SavedPosition() {
        return m_config.Read(keys::kPosition, keys::kSavedPosition, "<none>");
    }

    TempFolder m_folder;
    Config m_config{m_folder.File("sys.ini")};
    FakePlatform m_fakes;
    // Declared last, so the folder and fakes it is built from exist first.
    ClockApp m_app{m_fakes.View(), {m_folder.Path(), "horavox"}};
};

TEST_F(ExitProgramTest, CancelStopsTheSoundShowsTheWindowAndSavesNothing) {
    // The fake dialog answers the next message box from this list.
    m_fakes.dialogs.answers = {MessageResult::Cancel};
    m_app.ExitProgram();
    ASSERT_EQ(m_fakes.sound.events.size(), 2u);
    EXPECT_EQ(m_fakes.sound.events[0].path, m_folder.Path() + "/voice/不要啊.wav");
    EXPECT_TRUE(m_fakes.sound.events[0].loop);
    // The second event, with an empty path, is the stop that ends the looping sound.
    EXPECT_EQ(m_fakes.sound.events[1].path, "");
    EXPECT_TRUE(m_app.Window().isVisible());
    EXPECT_EQ(SavedPosition(), "<none>");
    EXPECT_EQ(m_fakes.eventLoop.quitCount, 0);
    EXPECT_TRUE(m_fakes.power.requests.empty());

    ASSERT_EQ(m_fakes.tray.balloons.size(), 1u);
    EXPECT_EQ(m_fakes.tray.balloons[0].title, "退出提示！");
    EXPECT_EQ(m_fakes.tray.balloons[0].icon, BalloonIcon::Warning);
    EXPECT_EQ(m_fakes.tray.balloons[0].text,
              "不要哇，主人！  人家还木有为您服务呢，你不能不要我啊，呜呜呜呜。。。");
    // The balloon follows half a second of the exit sound.
    EXPECT_EQ(m_fakes.eventLoop.waits.back(), 500);
    const auto& box = m_fakes.dialogs.boxes.back();
    EXPECT_EQ(box.caption, "退出 钟点鹊V3.2");
    EXPECT_EQ(box.text, kExitQuestion);
    EXPECT_EQ(box.buttons, MessageButtons::YesNoCancel);
}

TEST_F(ExitProgramTest, NoSavesTopDotLeftAndEnds) {
    m_fakes.dialogs.answers = {MessageResult::No};
    m_app.ExitProgram();
    // The position is saved as top.left, so move(512, 20) becomes 20.512.
    EXPECT_EQ(SavedPosition(), "20.512");
    EXPECT_EQ(m_fakes.eventLoop.quitCount, 1);
    EXPECT_TRUE(m_fakes.power.requests.empty());
    EXPECT_EQ(m_fakes.sound.events.back().path, "");
    EXPECT_FALSE(m_app.Window().isVisible());
}

TEST_F(ExitProgramTest, YesAlsoAsksForPowerOffAndEndsEvenWhenRefused) {
    // The power request is refused, yet the program still quits; the request is not forced.
    m_fakes.power.allow = false;
    m_fakes.dialogs.answers = {MessageResult::Yes};
    m_app.ExitProgram();
    ASSERT_EQ(m_fakes.power.requests.size(), 1u);
    EXPECT_EQ(m_fakes.power.requests[0].action, PowerAction::PowerOff);
    EXPECT_FALSE(m_fakes.power.requests[0].force);
    EXPECT_EQ(SavedPosition(), "20.512");
    EXPECT_EQ(m_fakes.eventLoop.quitCount, 1);
}

TEST_F(ExitProgramTest, ClosingTheWindowAsksInsteadOfClosing) {
    m_fakes.dialogs.answers = {MessageResult::Cancel};
    // close() returns false because closing the window is turned into the exit dialog.
    EXPECT_FALSE(m_app.Window().close());
    EXPECT_EQ(m_fakes.dialogs.boxes.back().caption, "退出 钟点鹊V3.2");
    EXPECT_TRUE(m_app.Window().isVisible());
}

TEST_F(ExitProgramTest, NegativeTopIsSaved) {
    m_app.Window().move(300, -150);
    m_fakes.dialogs.answers = {MessageResult::No};
    m_app.ExitProgram();
    // The minus sign of a negative top is kept in the saved text.
    EXPECT_EQ(SavedPosition(), "-150.300");
}

} // namespace
} // namespace horavox
