// One scheduled task as the task table stores it, and the words its fields use.
#pragma once

#include <array>
#include <string>
#include <string_view>

namespace horavox {

struct TaskRecord {
    std::string date;   // "2013年1月5日", "每周的星期三" or "每天"
    std::string time;   // hour ":" minute as typed, e.g. "7:30"
    std::string action; // one of the action words below
    std::string item;   // the action's argument
    std::string note;   // shown when the task runs; may be empty
    bool autoDelete = false;

    bool operator==(const TaskRecord&) const = default;
};

// The table's fields in storage order.
inline constexpr std::string_view kFieldDate = "日期";
inline constexpr std::string_view kFieldTime = "具体时间";
inline constexpr std::string_view kFieldAction = "执行操作";
inline constexpr std::string_view kFieldItem = "项目";
inline constexpr std::string_view kFieldNote = "备注";
inline constexpr std::string_view kFieldAutoDelete = "自动删除";
inline constexpr std::array<std::string_view, 6> kTaskFields = {
    kFieldDate, kFieldTime, kFieldAction, kFieldItem, kFieldNote, kFieldAutoDelete};

// Action words.
inline constexpr std::string_view kActionAlarm = "闹钟";
inline constexpr std::string_view kActionShutdown = "关闭系统";
inline constexpr std::string_view kActionOpen = "运行/打开";
inline constexpr std::string_view kActionCommand = "DOS命令";
inline constexpr std::string_view kActionEndProcess = "结束任务";

// Items of a shutdown task, and the alarm's default tone.
inline constexpr std::string_view kShutdownPowerOff = "关机";
inline constexpr std::string_view kShutdownRestart = "重启";
inline constexpr std::string_view kShutdownStandBy = "待机";
inline constexpr std::string_view kDefaultTone = "默认铃声";

// Date rules.
inline constexpr std::string_view kEveryDay = "每天";
inline constexpr std::string_view kWeeklyPrefix = "每周的";

} // namespace horavox
