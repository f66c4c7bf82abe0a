// Keeping the login autostart entry and the "kjqd" switch in step with the settings window.
#pragma once

#include <string>

namespace horavox {

class Autostart;
class Config;

inline constexpr std::string_view kSavedMessage = "保存成功！！！";
inline constexpr std::string_view kAutostartFailedMessage =
    "警告：开机启动设置失败，可能是杀毒软件阻止【建议选择-允许程序操作】";

// Adds or removes the entry for `enable` (the "开机启动" check box) and returns the message
// that the caller shows as a balloon. An existing entry is left alone when enabling.
std::string UpdateAutostart(bool enable, Autostart& autostart, const Config& config,
                            const std::string& programPath);

} // namespace horavox
