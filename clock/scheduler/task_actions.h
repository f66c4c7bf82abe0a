// What the actions of the tasks do outside the program: shut the system down, open an item,
// end processes.
#pragma once

#include "clock/platform/power.h"
#include "clock/platform/process_table.h"
#include "clock/platform/shell.h"

#include <optional>
#include <string>

namespace horavox {

// The power request of a shutdown task's item ("关机", "重启", "待机"); nothing for others.
std::optional<PowerAction> ShutdownActionFor(const std::string& item);

// Opens a task's item as one argument, never through a command line: an executable file is
// started, a web address or a file or folder goes to its default application.
bool OpenItem(Shell& shell, const std::string& item);

// Ends the process of the top-level window titled `name`, or else the first of this user's
// processes whose executable name equals `name` ignoring case; nothing for an empty name.
void EndProcessByName(ProcessTable& processes, const std::string& name);

// Each name of `item` split at single blanks, in order (an empty piece does nothing).
void EndProcesses(ProcessTable& processes, const std::string& item);

} // namespace horavox
