// Opening files and web addresses with the desktop's handlers, and starting programs.
#pragma once

#include <string>

namespace horavox {

class Shell {
public:
    virtual ~Shell() = default;
    // Opens a file or folder with its default application; the path is one argument.
    virtual bool Open(const std::string& path) = 0;
    virtual bool OpenUrl(const std::string& url) = 0;
    // Starts an executable without arguments and without waiting; false when it is missing.
    virtual bool Run(const std::string& path) = 0;
    // Runs `scriptText` unchanged as a /bin/sh script without waiting; false when it could
    // not be started.
    virtual bool RunScript(const std::string& scriptText) = 0;
};

// QDesktopServices (xdg-open) and detached processes; never through a shell command line.
class DesktopShell final : public Shell {
public:
    bool Open(const std::string& path) override;
    bool OpenUrl(const std::string& url) override;
    bool Run(const std::string& path) override;
    bool RunScript(const std::string& scriptText) override;
};

} // namespace horavox
