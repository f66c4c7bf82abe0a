// The program's icons, drawn in code: a round clock face.
#pragma once

#include <QIcon>

namespace horavox {

// A clock face of `size` × `size` pixels (32 for the tray, 64 for the main window).
QIcon MakeClockIcon(int size);

} // namespace horavox
