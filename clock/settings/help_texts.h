// The version notes and the about text of the "帮助" menu, and the help of the button "Help".
#pragma once

#include "clock/platform/notifier.h"
#include "clock/settings/config.h"

#include <string_view>

namespace horavox {

inline constexpr std::string_view kHelpButtonText =
    "按Alt+D 可以[显示/隐藏]主窗口，Ctrl+Z 打开播放器\r\n按F9键报时\r\n闹钟时 F9键 "
    "可以停止报时。\r\n双击表面，可以切换精简版，再双击返回。";

void ShowVersionNotes(Notifier& notifier);
// The contact lines come from the settings (section "help"), with placeholders by default.
void ShowAbout(Notifier& notifier, const Config& config);

// Web addresses of the "帮助" menu: settings with placeholder defaults.
enum class HelpPage { Website, Space, MoreSoftware };
std::string HelpPageAddress(const Config& config, HelpPage page);

} // namespace horavox
