/*
 * Runs command text as a shell script. WritePrivateScript stores the text in a uniquely named file
 * inside the folder that PrivateScriptFolder picks, and RunPrivateScript spawns /bin/sh on that
 * file in a new session. The script file is removed at once if spawning fails. Otherwise a
 * detached thread removes it after the shell has exited.
 */
#include "clock/platform/script_runner.h"

#include <cerrno>
#include <cstdlib>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

extern char** environ;

namespace horavox {

namespace {

// A folder qualifies only if the path is non-empty, names an existing folder, and that folder is
// owned by the real user id. A null or empty variable fails.
bool IsOwnFolder(const char* path) {
    struct stat info {};
    return path != nullptr && *path != '\0' && stat(path, &info) == 0 && S_ISDIR(info.st_mode) &&
           info.st_uid == getuid();
}

bool WriteAll(int fd, std::string_view bytes) {
    while (!bytes.empty()) {
        const ssize_t written = write(fd, bytes.data(), bytes.size());
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        bytes.remove_prefix(static_cast<size_t>(written));
    }
    return true;
}

} // namespace

std::string PrivateScriptFolder() {
    const char* runtime = std::getenv("XDG_RUNTIME_DIR");
    return IsOwnFolder(runtime) ? runtime : "/tmp";
}

std::optional<std::string> WritePrivateScript(std::string_view text) {
    std::string path = PrivateScriptFolder() + "/horavox-command-XXXXXX";
    // mkstemp creates and opens the file exclusively and replaces XXXXXX with a unique suffix.
    const int fd = mkstemp(path.data());
    if (fd < 0) {
        return std::nullopt;
    }
    const bool written = fchmod(fd, S_IRWXU) == 0 && WriteAll(fd, text);
    if (close(fd) != 0 || !written) {
        unlink(path.c_str());
        return std::nullopt;
    }
    return path;
}

bool RunPrivateScript(std::string_view text) {
    const std::optional<std::string> script = WritePrivateScript(text);
    if (!script) {
        return false;
    }
    posix_spawnattr_t attributes;
    posix_spawnattr_init(&attributes);
    // A new session detaches the shell from this program's process group and controlling terminal.
    posix_spawnattr_setflags(&attributes, POSIX_SPAWN_SETSID);
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    const char* home = std::getenv("HOME");
    if (IsOwnFolder(home)) {
        posix_spawn_file_actions_addchdir_np(&actions, home);
    }
    char shellName[] = "sh";
    // posix_spawn takes non-const argument strings, so the path is copied into a buffer of its
    // own.
    std::string scriptArgument = *script;
    char* arguments[] = {shellName, scriptArgument.data(), nullptr};
    pid_t shell = 0;
    const int started = posix_spawn(&shell, "/bin/sh", &actions, &attributes, arguments, environ);
    posix_spawn_file_actions_destroy(&actions);
    posix_spawnattr_destroy(&attributes);
    if (started != 0) {
        unlink(script->c_str());
        return false;
    }
    // The waiter reaps the shell so it does not linger as a zombie, then deletes the script. It
    // keeps its own copy of the path.
    std::thread([shell, path = *script] {
        waitpid(shell, nullptr, 0);
        unlink(path.c_str());
    }).detach();
    return true;
}

} // namespace horavox
