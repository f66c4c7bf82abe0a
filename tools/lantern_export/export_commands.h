// The subcommands of lantern-export; each takes the arguments after its name and returns
// the process exit code.
#pragma once

#include <span>

namespace lantern::tools {

int RunSongExport(std::span<char* const> arguments);

} // namespace lantern::tools
