// The entry that starts the program when the user logs in.
#pragma once

#include <string>

namespace horavox {

class Autostart {
public:
    virtual ~Autostart() = default;
    virtual bool Exists() const = 0;
    // Creates or replaces the entry so that it starts `programPath`.
    virtual bool Write(const std::string& programPath) = 0;
    virtual bool Remove() = 0;
};

// An XDG autostart desktop entry, normally ~/.config/autostart/horavox.desktop.
class XdgAutostart final : public Autostart {
public:
    explicit XdgAutostart(std::string entryPath);
    // The entry's path under $XDG_CONFIG_HOME (or ~/.config).
    static std::string DefaultEntryPath();

    bool Exists() const override;
    bool Write(const std::string& programPath) override;
    bool Remove() override;

private:
    std::string m_entryPath;
};

// `path` quoted for the Exec key of a desktop entry.
std::string DesktopExecQuote(const std::string& path);

} // namespace horavox
