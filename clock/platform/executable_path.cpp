/*
 * Resolves /proc/self/exe to the running program's path, or an empty string when readlink fails.
 */
#include "clock/platform/linux_platform.h"

#include <unistd.h>

namespace horavox {

std::string ExecutablePath() {
    char path[4096];
    const ssize_t length = readlink("/proc/self/exe", path, sizeof path - 1);
    return length > 0 ? std::string(path, static_cast<size_t>(length)) : std::string();
}

} // namespace horavox
