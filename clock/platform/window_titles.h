// Top-level windows of the X display found by title through the EWMH client list.
#pragma once

#include <string>
#include <xcb/xcb.h>

namespace horavox {

// The process id that the top-level window titled exactly `title` (_NET_WM_NAME) declares
// (_NET_WM_PID), or 0 when there is no display, no such window or no id.
int FindWindowProcess(const std::string& title);

// The same over `connection`, reading the client list from `listHolder` (the root window, or
// any window that carries a _NET_CLIENT_LIST).
int FindWindowProcess(xcb_connection_t* connection, xcb_window_t listHolder,
                      const std::string& title);

} // namespace horavox
