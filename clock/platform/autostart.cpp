/*
 * Manages the login autostart entry as one desktop file at a fixed path. Write builds the new
 * entry in a sibling .new file and renames it over the entry. A failed write therefore removes
 * only the temporary file and leaves any earlier entry as it was. The Exec value comes from
 * DesktopExecQuote.
 */
#include "clock/platform/autostart.h"

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>

namespace horavox {

XdgAutostart::XdgAutostart(std::string entryPath) : m_entryPath(std::move(entryPath)) {}

std::string XdgAutostart::DefaultEntryPath() {
    std::string base;
    // An unset or empty variable falls through to the next choice; with neither set, the path is
    // relative to the working directory.
    if (const char* configHome = std::getenv("XDG_CONFIG_HOME"); configHome && *configHome) {
        base = configHome;
    } else if (const char* home = std::getenv("HOME"); home && *home) {
        base = std::string(home) + "/.config";
    } else {
        base = ".config";
    }
    return base + "/autostart/horavox.desktop";
}

bool XdgAutostart::Exists() const {
    std::error_code error;
    return std::filesystem::is_regular_file(m_entryPath, error);
}

bool XdgAutostart::Write(const std::string& programPath) {
    std::error_code error;
    // If the folder cannot be made, opening the file below fails and Write returns false.
    std::filesystem::create_directories(std::filesystem::path(m_entryPath).parent_path(), error);
    const std::string temporary = m_entryPath + ".new";
    {
        std::ofstream entry(temporary, std::ios::binary | std::ios::trunc);
        entry << "[Desktop Entry]\n"
                 "Type=Application\n"
                 "Name=Horavox\n"
                 "Exec="
              << DesktopExecQuote(programPath)
              << "\n"
                 "X-GNOME-Autostart-enabled=true\n";
        entry.flush();
        if (!entry) {
            std::filesystem::remove(temporary, error);
            return false;
        }
    }
    std::filesystem::rename(temporary, m_entryPath, error);
    if (error) {
        std::filesystem::remove(temporary, error);
        return false;
    }
    return true;
}

bool XdgAutostart::Remove() {
    std::error_code error;
    // Returns false when the entry did not exist as well as when removal fails.
    return std::filesystem::remove(m_entryPath, error);
}

std::string DesktopExecQuote(const std::string& path) {
    // Inside double quotes the desktop entry format reserves ", `, $ and \; the key's own
    // string escaping doubles the backslashes once more.
    std::string quoted = "\"";
    for (const char c : path) {
        if (c == '"' || c == '`' || c == '$') {
            quoted += "\\\\";
        } else if (c == '\\') {
            quoted += "\\\\\\";
        }
        // For example, the path a"b comes out as "a\\"b", and each single backslash becomes four.
        quoted += c;
    }
    quoted += '"';
    return quoted;
}

} // namespace horavox
