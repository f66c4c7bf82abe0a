/*
 * Checks how chime switches are read from the config into ProgramState and how the status preview
 * renders them, both as CRLF-separated text and as a tray balloon. The fixture backs a
 * ClockContext with a temporary config file, a fake platform and fresh state; Context() is rebuilt
 * on every call, so config writes and state changes a test makes reach the code under test.
 */
#include "clock/core/chime_settings.h"
#include "clock/platform/fakes/fake_platform.h"
#include "clock/settings/config_keys.h"
#include "tests/clock/temp_folder.h"

#include <gtest/gtest.h>

namespace horavox {
namespace {

class ChimeSettingsTest : public testing::Test {
protected:
    ClockContext Context() { return {m_state, m_config, m_fakes.View()}; }
    std::vector<std::string> PreviewLines(bool alwaysOnTop = false) {
        std::vector<std::string> lines;
        const std::string text = StatusPreviewText(Context(), alwaysOnTop);
        size_t start = 0;
        // A trailing CRLF yields a final empty line, and text without one yields a single line.
        for (size_t end; (end = text.find("\r\n", start)) != std::string::npos; start = end + 2) {
            lines.push_back(text.substr(start, end - start));
        }
        lines.push_back(text.substr(start));
        return lines;
    }

    TempFolder m_folder;
    // Declared after m_folder, so the folder exists before the file path is taken.
    Config m_config{m_folder.File("sys.ini")};
    FakePlatform m_fakes;
    ProgramState m_state;
};

TEST_F(ChimeSettingsTest, OnlyTheExactOnTextSwitches) {
    // Only 真 switches on, so 是 leaves the hourly chime off; weather switches stay as their raw
    // text, with "" for those never written.
    m_config.Write(keys::kClock, keys::kHourlyChime, "是");
    m_config.Write(keys::kClock, keys::kHalfHourChime, "真");
    m_config.Write(keys::kTasks, keys::kTasksOn, "真");
    m_config.Write(keys::kClock, keys::kWeatherNoon, "真");
    LoadChimeSettings(Context());
    EXPECT_FALSE(m_state.HourlyChimeOn);
    EXPECT_TRUE(m_state.HalfHourChimeOn);
    EXPECT_TRUE(m_state.tasksEnabled);
    EXPECT_EQ(m_state.WeatherTimes, (WeatherSwitches{"", "真", ""}));
}

TEST_F(ChimeSettingsTest, StatusPreviewWithEmptySettings) {
    // Entries 3 and 5 show the raw config text, so they are blank here, while the rest fall back
    // to 假 or 真.
    EXPECT_EQ(PreviewLines(), (std::vector<std::string>{
                                  "1.整点报时=假", "2.半点报时=假", "3.开机启动=",
                                  "4.总在最前=假", "5.启动后隐藏=", "6.弹窗提示=真",
                                  "7.闹铃时顺便报时=真", "8.记住窗口位置=假", "9.主窗口伸缩=假",
                                  "10.计划任务=假", "11.自动关机=假"}));
}

TEST_F(ChimeSettingsTest, StatusPreviewReflectsTheSwitches) {
    m_config.Write(keys::kClock, keys::kAutostart, "真");
    m_config.Write(keys::kClock, keys::kStartHidden, "假");
    m_config.Write(keys::kClock, keys::kRememberPosition, "真");
    m_state.HourlyChimeOn = true;
    m_state.appliedPopupNoticeText = "假";
    // Text other than 假 still previews as 真, while 假 for the popup notice previews as 假.
    m_state.appliedChimeWithAlarmText = "whatever";
    m_state.edgeShrink = true;
    m_state.tasksEnabled = true;
    m_state.ShutdownCountdown = 750;
    const auto lines = PreviewLines(true);
    EXPECT_EQ(lines[0], "1.整点报时=真");
    EXPECT_EQ(lines[2], "3.开机启动=真");
    EXPECT_EQ(lines[3], "4.总在最前=真");
    EXPECT_EQ(lines[4], "5.启动后隐藏=假");
    EXPECT_EQ(lines[5], "6.弹窗提示=假");
    EXPECT_EQ(lines[6], "7.闹铃时顺便报时=真");
    EXPECT_EQ(lines[7], "8.记住窗口位置=真");
    EXPECT_EQ(lines[8], "9.主窗口伸缩=真");
    EXPECT_EQ(lines[9], "10.计划任务=真");
    // 750 seconds show as 750 / 60 = 12.50 minutes.
    EXPECT_EQ(lines[10], "11.自动关机= 12.50 分钟后");
}

TEST_F(ChimeSettingsTest, StatusPreviewBalloonTitle) {
    ShowStatusPreview(Context(), false);
    ASSERT_EQ(m_fakes.tray.balloons.size(), 1u);
    EXPECT_EQ(m_fakes.tray.balloons[0].title, "【Lumen Vale】状态预览-------");
    EXPECT_EQ(m_fakes.tray.balloons[0].icon, BalloonIcon::Information);
}

} // namespace
} // namespace horavox
