/*
 * Reads /proc to list and end the processes owned by this process's real user. List keeps the
 * numeric directories whose owner matches getuid and names each from its exe link, falling back to
 * comm when the link cannot be read; entries with no name are dropped. End checks the same
 * ownership before sending SIGTERM, and the window lookup is handed to FindWindowProcess.
 */
#include "clock/platform/process_table.h"

#include "clock/platform/window_titles.h"

#include <csignal>
#include <cstdlib>
#include <dirent.h>
#include <fstream>
#include <sys/stat.h>
#include <unistd.h>

namespace horavox {

namespace {

bool IsNumber(const char* text) {
    // An empty name is not a number.
    if (*text == '\0') {
        return false;
    }
    for (; *text != '\0'; ++text) {
        if (*text < '0' || *text > '9') {
            return false;
        }
    }
    return true;
}

// The executable's file name: from the /proc/PID/exe link, else from the short name in comm.
std::string ExecutableName(const std::string& procDir) {
    char target[4096];
    // readlink writes no terminating zero, so only `length` bytes are taken.
    const ssize_t length = readlink((procDir + "/exe").c_str(), target, sizeof target - 1);
    if (length > 0) {
        std::string path(target, static_cast<size_t>(length));
        // A program replaced on disk while running keeps its old name plus this marker.
        const std::string deleted = " (deleted)";
        if (path.size() > deleted.size() &&
            path.compare(path.size() - deleted.size(), deleted.size(), deleted) == 0) {
            path.resize(path.size() - deleted.size());
        }
        // With no slash, npos + 1 wraps to 0 and the whole text is kept; "/usr/bin/foo" gives
        // "foo".
        return path.substr(path.find_last_of('/') + 1);
    }
    std::ifstream comm(procDir + "/comm");
    std::string name;
    std::getline(comm, name);
    return name;
}

} // namespace

std::vector<ProcessInfo> ProcProcessTable::List() const {
    std::vector<ProcessInfo> processes;
    DIR* proc = opendir("/proc");
    if (proc == nullptr) {
        return processes;
    }
    const uid_t user = getuid();
    while (const dirent* entry = readdir(proc)) {
        if (!IsNumber(entry->d_name)) {
            continue;
        }
        const std::string dir = std::string("/proc/") + entry->d_name;
        struct stat info{};
        // Ownership is judged by the owner of the /proc directory, which follows the process's
        // user.
        if (stat(dir.c_str(), &info) != 0 || info.st_uid != user) {
            continue;
        }
        const std::string name = ExecutableName(dir);
        if (!name.empty()) {
            // atoi cannot misread here, since IsNumber has already accepted the name as digits
            // only.
            processes.push_back({std::atoi(entry->d_name), name});
        }
    }
    closedir(proc);
    return processes;
}

bool ProcProcessTable::End(int pid) {
    // kill with 0 or a negative pid would signal whole process groups, so these are refused.
    if (pid <= 0) {
        return false;
    }
    struct stat info{};
    const std::string dir = "/proc/" + std::to_string(pid);
    if (stat(dir.c_str(), &info) != 0 || info.st_uid != getuid()) {
        return false;
    }
    // True means the signal was sent, not that the process has already ended.
    return kill(pid, SIGTERM) == 0;
}

int ProcProcessTable::OwnPid() const {
    return static_cast<int>(getpid());
}

int ProcProcessTable::WindowProcess(const std::string& title) const {
    return FindWindowProcess(title);
}

} // namespace horavox
