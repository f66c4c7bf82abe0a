/*
 * Supplies the help menu's content: fixed version notes shown as a balloon, an about balloon whose
 * contact lines are read from the settings section "help", and per-page web addresses read from
 * that same section. Every read passes a placeholder default.
 */
#include "clock/settings/help_texts.h"

namespace horavox {

namespace {
constexpr std::string_view kHelpSection = "help";
} // namespace

void ShowVersionNotes(Notifier& notifier) {
    notifier.ShowBalloon("版本简介：\r\n1.新增网络一键校时功能，\r\n2.新增计划任务功能，支持定时关机，"
                         "定时执行/打开程序或播放音乐等，定时结束进程。定时执行DOS命令\r\n "
                         "3.优化界面，更加人性化！");
}

void ShowAbout(Notifier& notifier, const Config& config) {
    const std::string messenger = config.Read(kHelpSection, "qq", "10000");
    const std::string mail = config.Read(kHelpSection, "mail", "horavox@example.org");
    notifier.ShowBalloon("\r\n\r\nQQ：" + messenger + "\r\n邮箱：" + mail +
                             "\r\n注：如果您在使用中存在BUG，欢迎截图并发送到我邮箱，我将进一步改进，谢谢！",
                         "关于——");
}

std::string HelpPageAddress(const Config& config, HelpPage page) {
    switch (page) {
    case HelpPage::Website: return config.Read(kHelpSection, "website", "https://example.org/horavox");
    case HelpPage::Space: return config.Read(kHelpSection, "space", "https://example.org/horavox/space");
    case HelpPage::MoreSoftware:
        return config.Read(kHelpSection, "software", "https://example.org/horavox/software");
    }
    // Reached only for a value outside the three enumerators, which gets an empty address.
    return {};
}

} // namespace horavox
