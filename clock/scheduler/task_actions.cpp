/*
 * Carries out task actions outside the program through the Shell, ProcessTable and power
 * interfaces. A shutdown item maps to a power request, an item opens according to its kind, and
 * process names are ended one by one.
 */
#include "clock/scheduler/task_actions.h"

#include "clock/platform/gbk_text.h"
#include "clock/scheduler/task_record.h"

#include <algorithm>
#include <filesystem>
#include <unistd.h>

namespace horavox {

namespace {

bool EqualsIgnoringCase(std::string_view a, std::string_view b) {
    const auto lower = [](char c) {
        // Only ASCII letters are folded and other bytes, such as GBK text, must match exactly. So
        // "Notepad.EXE" equals "notepad.exe".
        return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
    };
    return a.size() == b.size() && std::equal(a.begin(), a.end(), b.begin(),
                                              [&](char x, char y) { return lower(x) == lower(y); });
}

bool IsExecutableFile(const std::string& path) {
    std::error_code error;
    // access with X_OK adds the execute-permission check, and a directory already fails
    // is_regular_file.
    return std::filesystem::is_regular_file(path, error) && access(path.c_str(), X_OK) == 0;
}

} // namespace

std::optional<PowerAction> ShutdownActionFor(const std::string& item) {
    if (item == kShutdownPowerOff) {
        return PowerAction::PowerOff;
    }
    if (item == kShutdownRestart) {
        return PowerAction::Reboot;
    }
    if (item == kShutdownStandBy) {
        return PowerAction::Suspend;
    }
    return std::nullopt;
}

bool OpenItem(Shell& shell, const std::string& item) {
    if (item.find("://") != std::string::npos) {
        return shell.OpenUrl(item);
    }
    if (IsExecutableFile(item)) {
        return shell.Run(item);
    }
    return shell.Open(item);
}

void EndProcessByName(ProcessTable& processes, const std::string& name) {
    if (name.empty()) {
        return;
    }
    // A window owner is tried first. When there is none, or ending it fails, the executable-name
    // scan runs.
    if (const int owner = processes.WindowProcess(name); owner > 0 && processes.End(owner)) {
        return;
    }
    for (const ProcessInfo& process : processes.List()) {
        if (EqualsIgnoringCase(process.executableName, name)) {
            processes.End(process.pid);
            return;
        }
    }
}

void EndProcesses(ProcessTable& processes, const std::string& item) {
    for (const std::string& name : GbkSplit(item, " ")) {
        EndProcessByName(processes, name);
    }
}

} // namespace horavox
