// Command-line tasks: the command text goes unchanged into a private script file (mode 0700,
// in the user's runtime folder) that /bin/sh runs; the file is removed when the shell ends.
#pragma once

#include <optional>
#include <string>
#include <string_view>

namespace horavox {

// The folder for private scripts: $XDG_RUNTIME_DIR when it is a folder of this user, else /tmp.
std::string PrivateScriptFolder();

// Writes `text` byte for byte into a new file of its own; its path, or nothing on failure.
std::optional<std::string> WritePrivateScript(std::string_view text);

// Writes the script and starts /bin/sh on it in the home folder, in a session of its own,
// without waiting; false when it could not be written or started.
bool RunPrivateScript(std::string_view text);

} // namespace horavox
