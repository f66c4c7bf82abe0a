/*
 * Reads the notice, colour, on-top, transparency and chime settings and applies them to the
 * program state and the main window. The raw switch texts are kept alongside their on flags.
 * Missing colours fall back to defaults, while missing on-top and transparency settings leave the
 * window unchanged.
 */
#include "clock/settings/appearance.h"

#include "clock/core/chime_settings.h"
#include "clock/core/main_window.h"
#include "clock/settings/config_keys.h"

namespace horavox {

void ApplySettings(ClockContext context, MainWindow& window) {
    ProgramState& state = context.state;
    const Config& config = context.config;
    // The raw texts are stored together with the flags; only the exact kOn text turns a flag on.
    state.appliedPopupNoticeText = config.Read(keys::kClock, keys::kPopupNotice);
    state.appliedChimeWithAlarmText = config.Read(keys::kClock, keys::kChimeWithAlarm);
    state.PopupNoticeOn = state.appliedPopupNoticeText == kOn;
    state.ChimeWithAlarm = state.appliedChimeWithAlarmText == kOn;

    // A missing or malformed colour gives white text on a black background.
    const unsigned text =
        ParseColour(config.Read(keys::kForegroundColour, keys::kRgb)).value_or(0xFFFFFF);
    const unsigned background =
        ParseColour(config.Read(keys::kBackgroundColour, keys::kRgb)).value_or(0x000000);
    window.SetFaceColours(text, background);

    // Only a switch that is off is applied here; when it is on, the window is left as it is.
    if (!config.IsOn(keys::kClock, keys::kAlwaysOnTop)) {
        window.SetAlwaysOnTop(false);
    }
    const std::string transparency = config.Read(keys::kClock, keys::kTransparency);
    // An empty value leaves the opacity unchanged; unreadable text reads as 0, which is fully
    // opaque.
    if (!transparency.empty()) {
        ApplyTransparency(window, TextToNumber(transparency));
    }
    LoadChimeSettings(context);
}

void ApplyTransparency(MainWindow& window, double value) {
    // A value of 51 gives alpha 204, an opacity of 0.8.
    const int alpha = static_cast<int>(255.0 - value);
    window.setWindowOpacity(alpha / 255.0);
}

} // namespace horavox
