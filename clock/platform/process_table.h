// Running processes of the current user: list them by executable name and end them.
#pragma once

#include <string>
#include <vector>

namespace horavox {

struct ProcessInfo {
    int pid = 0;
    std::string executableName; // file name only, no folder
};

class ProcessTable {
public:
    virtual ~ProcessTable() = default;
    virtual std::vector<ProcessInfo> List() const = 0;
    // Asks the process to end; false when it does not exist or is not ours.
    virtual bool End(int pid) = 0;
    virtual int OwnPid() const = 0;
    // The process of the top-level window titled exactly `title`, or 0.
    virtual int WindowProcess(const std::string& title) const = 0;
};

// /proc, limited to processes of the real user id of this process; ending sends SIGTERM.
class ProcProcessTable final : public ProcessTable {
public:
    std::vector<ProcessInfo> List() const override;
    bool End(int pid) override;
    int OwnPid() const override;
    // Found through the X display's window list.
    int WindowProcess(const std::string& title) const override;
};

} // namespace horavox
