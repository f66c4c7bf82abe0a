// The program entry of lantern: the setup dialog, then the demo with the chosen options.
#pragma once

#include "demo/shell/timeline.h"

namespace lantern {

// Returns the exit code: 0 in every case, also when the dialog is cancelled (then no window
// opens). Uses the running QApplication if there is one, else makes its own for the dialog.
int LanternMain(int argc, char** argv, Timeline& timeline);

} // namespace lantern
