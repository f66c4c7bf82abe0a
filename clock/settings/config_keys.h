// Sections and keys of sys.ini.
#pragma once

#include <string_view>

namespace horavox::keys {

// Section "bsd": the clock's own settings.
inline constexpr std::string_view kClock = "bsd";
inline constexpr std::string_view kHourlyChime = "zd";
inline constexpr std::string_view kHalfHourChime = "bd";
inline constexpr std::string_view kAutostart = "kjqd";
inline constexpr std::string_view kAlwaysOnTop = "zzzq";
inline constexpr std::string_view kStartHidden = "qdhyc";
inline constexpr std::string_view kPopupNotice = "tcts";
inline constexpr std::string_view kChimeWithAlarm = "nlsbs";
inline constexpr std::string_view kRememberPosition = "位置";
inline constexpr std::string_view kEdgeShrink = "伸缩";
inline constexpr std::string_view kWeatherOn = "天气开启";
inline constexpr std::string_view kWeatherMorning = "早晨";
inline constexpr std::string_view kWeatherNoon = "中午";
inline constexpr std::string_view kWeatherEvening = "晚上";
inline constexpr std::string_view kCity = "自定义地点";
inline constexpr std::string_view kSkinOn = "炫彩皮肤";
inline constexpr std::string_view kSkinTheme = "pifu";
inline constexpr std::string_view kTransparency = "透明";
inline constexpr std::string_view kDisplayMode = "状态1";
inline constexpr std::string_view kFirstRun = "new";
inline constexpr std::string_view kHideWithoutAsking = "隐藏提示";

// Section "位置": the main window's position at the last exit, key "伸缩".
inline constexpr std::string_view kPosition = "位置";
inline constexpr std::string_view kSavedPosition = "伸缩";

// The clock face colours, key "RGB" in each section.
inline constexpr std::string_view kForegroundColour = "前景颜色值";
inline constexpr std::string_view kBackgroundColour = "背景颜色值";
inline constexpr std::string_view kRgb = "RGB";

// Section "任务": the scheduled tasks switch.
inline constexpr std::string_view kTasks = "任务";
inline constexpr std::string_view kTasksOn = "开启任务";

// Section "mp3": the music player.
inline constexpr std::string_view kPlayer = "mp3";
inline constexpr std::string_view kPlayerAutoPlay = "自动播放";
inline constexpr std::string_view kPlayerCurrent = "当前播放";
inline constexpr std::string_view kPlayerProgress = "进度";
inline constexpr std::string_view kPlayerMode = "播放方式";
inline constexpr std::string_view kPlayerSpectrum = "频谱方式";
inline constexpr std::string_view kPlayerOnTop = "总在最前";
inline constexpr std::string_view kPlayerForeground = "前景";
inline constexpr std::string_view kPlayerBackground1 = "背景1";
inline constexpr std::string_view kPlayerBackground2 = "背景2";

} // namespace horavox::keys
