/*
 * Exercises the quick-shutdown and countdown functions directly, with no windows, on a
 * ProgramState, a Config and the fake platform. Context() assembles a ClockContext from these on
 * each call. Because the tests read m_state after every call, each call must act on the fixture's
 * one ProgramState. The quick-shutdown delay (quickShutdownMinutes) and the custom countdown
 * (countdownChecked) are tracked apart, while both write ShutdownCountdown.
 */
#include "clock/core/quick_shutdown.h"
#include "clock/platform/fakes/fake_platform.h"
#include "tests/clock/temp_folder.h"

#include <gtest/gtest.h>

namespace horavox {
namespace {

class QuickShutdownTest : public testing::Test {
protected:
    ClockContext Context() { return {m_state, m_config, m_fakes.View()}; }

    TempFolder m_folder;
    Config m_config{m_folder.File("sys.ini")};
    FakePlatform m_fakes;
    ProgramState m_state;
};

// Each delay is stored as seconds and as minutes, for example 120 gives 7200 and 120. The warning
// balloon states 60 and 120 minutes in hours.
TEST_F(QuickShutdownTest, EachItemSetsItsDelayAndWarns) {
    const struct {
        int minutes;
        const char* balloon;
    } cases[] = {{15, "系统将在15分钟后关闭"},
                 {30, "系统将在30分钟后关闭"},
                 {60, "系统将在1小时后关闭"},
                 {120, "系统将在2小时后关闭"}};
    for (const auto& c : cases) {
        QuickShutdown(Context(), c.minutes);
        EXPECT_EQ(m_state.ShutdownCountdown, c.minutes * 60);
        EXPECT_EQ(m_state.quickShutdownMinutes, c.minutes);
        EXPECT_EQ(m_fakes.tray.balloons.back().text, c.balloon);
        EXPECT_EQ(m_fakes.tray.balloons.back().icon, BalloonIcon::Warning);
    }
}

// Cancelling with nothing pending is silent. Once a delay is pending, cancelling zeroes both
// fields and shows an information balloon.
TEST_F(QuickShutdownTest, CancelActsOnlyWhilePending) {
    CancelQuickShutdown(Context());
    EXPECT_TRUE(m_fakes.tray.balloons.empty());

    QuickShutdown(Context(), 60);
    CancelQuickShutdown(Context());
    EXPECT_EQ(m_state.ShutdownCountdown, 0);
    EXPECT_EQ(m_state.quickShutdownMinutes, 0);
    EXPECT_EQ(m_fakes.tray.balloons.back().text, "自动关机已取消！");
    EXPECT_EQ(m_fakes.tray.balloons.back().icon, BalloonIcon::Information);
}

// StartCountdown overwrites ShutdownCountdown with 7200 but keeps the quick delay of 15 minutes.
// CancelCountdown clears only the countdown. Unlike CancelQuickShutdown, it shows its balloon even
// when nothing was pending.
TEST_F(QuickShutdownTest, CancelCountdownAlwaysTellsAndKeepsQuickChecks) {
    QuickShutdown(Context(), 15);
    StartCountdown(Context(), "2", "小时");
    EXPECT_EQ(m_state.ShutdownCountdown, 7200);
    EXPECT_EQ(m_state.quickShutdownMinutes, 15);
    EXPECT_TRUE(m_state.countdownChecked);
    CancelCountdown(Context());
    EXPECT_EQ(m_state.ShutdownCountdown, 0);
    EXPECT_FALSE(m_state.countdownChecked);
    EXPECT_EQ(m_state.quickShutdownMinutes, 15);
    CancelCountdown(Context());
    EXPECT_EQ(m_fakes.tray.Texts().back(), "倒计时关机已经取消");
}

TEST_F(QuickShutdownTest, CountdownArithmetic) {
    const struct {
        const char* amount;
        const char* unit;
        int seconds;
    } cases[] = {
        {"1", "小时", 3600}, {"60", "分钟", 3600}, {"3600", "秒", 3600}, {"30", "秒", 30},
        {"1.5", "小时", 5400}, {"0.01", "分钟", 0}, {"abc", "小时", 0}, {"", "分钟", 0},
        {"-5", "分钟", 0},   {"99999999999", "小时", 2147483647},
    };
    for (const auto& c : cases) {
        EXPECT_EQ(CountdownSeconds(c.amount, c.unit), c.seconds) << c.amount << c.unit;
    }
    EXPECT_EQ(AmountForUnit("小时"), "1");
    EXPECT_EQ(AmountForUnit("分钟"), "60");
    EXPECT_EQ(AmountForUnit("秒"), "3600");
}

// An amount that is not a number still marks the countdown as started, with 0 seconds. The warning
// echoes the raw text.
TEST_F(QuickShutdownTest, StartCountdownWarnsWithTheSummary) {
    StartCountdown(Context(), "abc", "秒");
    EXPECT_EQ(m_state.ShutdownCountdown, 0);
    EXPECT_TRUE(m_state.countdownChecked);
    const Balloon& balloon = m_fakes.tray.balloons.back();
    EXPECT_EQ(balloon.text, "系统在abc秒后关闭");
    EXPECT_EQ(balloon.title, "警告！");
    EXPECT_EQ(balloon.icon, BalloonIcon::Warning);
}

} // namespace
} // namespace horavox
