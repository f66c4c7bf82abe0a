/*
 * Keeps the in-memory chime, task and weather switches in step with the settings file and with
 * do-not-disturb, and formats them for the status preview. LoadChimeSettings is the only path here
 * from the file into these fields. ToggleDoNotDisturb clears them on entry and calls
 * LoadChimeSettings on exit, so leaving the mode restores what the file says, not what was in
 * memory before.
 */
#include "clock/core/chime_settings.h"

#include "clock/settings/config_keys.h"

#include <cstdio>

namespace horavox {

void LoadChimeSettings(ClockContext context) {
    ProgramState& state = context.state;
    const Config& config = context.config;
    state.HourlyChimeOn = config.IsOn(keys::kClock, keys::kHourlyChime);
    state.HalfHourChimeOn = config.IsOn(keys::kClock, keys::kHalfHourChime);
    state.tasksEnabled = config.IsOn(keys::kTasks, keys::kTasksOn);
    // The order is morning, noon, evening; the tick pairs index i with hours 7, 12 and 19, so this
    // order matters.
    state.WeatherTimes = {config.Read(keys::kClock, keys::kWeatherMorning),
                          config.Read(keys::kClock, keys::kWeatherNoon),
                          config.Read(keys::kClock, keys::kWeatherEvening)};
}

void ToggleDoNotDisturb(ClockContext context) {
    ProgramState& state = context.state;
    if (state.doNotDisturb) {
        state.doNotDisturb = false;
        LoadChimeSettings(context);
        context.platform.tray.ShowBalloon("取消免打扰模式。", BalloonIcon::Warning);
        return;
    }
    context.platform.tray.ShowBalloon("进入免打扰模式！自动报时关闭，天气预报关闭。",
                                          BalloonIcon::Warning);
    state.doNotDisturb = true;
    state.HourlyChimeOn = false;
    state.HalfHourChimeOn = false;
    // Every weather slot becomes kOff, so the tick's kOn test fails at all three hours; the tasks
    // switch is left as it was.
    state.WeatherTimes.fill(std::string(kOff));
}

std::string StatusPreviewText(ClockContext context, bool alwaysOnTop) {
    const ProgramState& state = context.state;
    const Config& config = context.config;
    // Items 6 and 7 read as on for any applied text except kOff.
    const auto shownUnlessOff = [](const std::string& applied) {
        return std::string(SwitchText(applied != kOff));
    };
    std::string countdown = "11.自动关机=假";
    // ShutdownCountdown counts seconds and is shown as minutes with two decimals, so 150 shows as
    // "2.50"; 0 means no countdown.
    if (state.ShutdownCountdown != 0) {
        char minutes[32];
        std::snprintf(minutes, sizeof minutes, "%.2f", state.ShutdownCountdown / 60.0);
        countdown = std::string("11.自动关机= ") + minutes + " 分钟后";
    }
    const std::string lines[] = {
        "1.整点报时=" + std::string(SwitchText(state.HourlyChimeOn)),
        "2.半点报时=" + std::string(SwitchText(state.HalfHourChimeOn)),
        "3.开机启动=" + config.Read(keys::kClock, keys::kAutostart),
        "4.总在最前=" + std::string(SwitchText(alwaysOnTop)),
        "5.启动后隐藏=" + config.Read(keys::kClock, keys::kStartHidden),
        "6.弹窗提示=" + shownUnlessOff(state.appliedPopupNoticeText),
        "7.闹铃时顺便报时=" + shownUnlessOff(state.appliedChimeWithAlarmText),
        "8.记住窗口位置=" +
            std::string(SwitchText(config.IsOn(keys::kClock, keys::kRememberPosition))),
        "9.主窗口伸缩=" + std::string(SwitchText(state.edgeShrink)),
        "10.计划任务=" + std::string(SwitchText(state.tasksEnabled)),
        countdown,
    };
    std::string text;
    // The separator goes only between lines, so the text has no trailing line break.
    for (const std::string& line : lines) {
        if (!text.empty()) {
            text += "\r\n";
        }
        text += line;
    }
    return text;
}

void ShowStatusPreview(ClockContext context, bool alwaysOnTop) {
    context.platform.tray.ShowBalloon(StatusPreviewText(context, alwaysOnTop),
                                          "【Lumen Vale】状态预览-------", 1);
}

} // namespace horavox
