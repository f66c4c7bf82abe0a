/*
 * Finds the process behind a top-level window by its title. FindWindowProcess(title) connects to
 * the display named by DISPLAY, walks to that display's default screen root, and hands it to the
 * overload. The overload reads _NET_CLIENT_LIST, compares each client's _NET_WM_NAME with the
 * title, and returns the _NET_WM_PID of the first match that has one. Ewmh and ConnectionCloser
 * release the atoms and the connection on every return path.
 */
#include "clock/platform/window_titles.h"

#include <cstdint>
#include <memory>
#include <xcb/xcb_ewmh.h>

namespace horavox {

namespace {

// Deleter that closes the connection on every return, including a failed one, because xcb_connect
// returns a connection object even when it fails.
struct ConnectionCloser {
    void operator()(xcb_connection_t* connection) const { xcb_disconnect(connection); }
};

// The EWMH atoms of one connection.
class Ewmh {
public:
    explicit Ewmh(xcb_connection_t* connection) {
        m_ready = xcb_ewmh_init_atoms_replies(&m_ewmh, xcb_ewmh_init_atoms(connection, &m_ewmh),
                                              nullptr) != 0;
    }
    ~Ewmh() {
        // The atoms are wiped only when their replies arrived.
        if (m_ready) {
            xcb_ewmh_connection_wipe(&m_ewmh);
        }
    }
    Ewmh(const Ewmh&) = delete;
    Ewmh& operator=(const Ewmh&) = delete;

    bool Ready() const { return m_ready; }
    xcb_ewmh_connection_t* Get() { return &m_ewmh; }

private:
    xcb_ewmh_connection_t m_ewmh{};
    bool m_ready = false;
};

bool HasTitle(xcb_ewmh_connection_t* ewmh, xcb_window_t window, const std::string& title) {
    xcb_ewmh_get_utf8_strings_reply_t name{};
    if (xcb_ewmh_get_wm_name_reply(ewmh, xcb_ewmh_get_wm_name(ewmh, window), &name, nullptr) == 0) {
        return false;
    }
    // Compares the UTF-8 name byte for byte. Windows without _NET_WM_NAME never match.
    const bool same = std::string(name.strings, name.strings_len) == title;
    xcb_ewmh_get_utf8_strings_reply_wipe(&name);
    return same;
}

} // namespace

int FindWindowProcess(xcb_connection_t* connection, xcb_window_t listHolder,
                      const std::string& title) {
    Ewmh ewmh(connection);
    if (!ewmh.Ready() || title.empty()) {
        return 0;
    }
    const xcb_get_property_cookie_t cookie = xcb_get_property(
        connection, 0, listHolder, ewmh.Get()->_NET_CLIENT_LIST, XCB_ATOM_WINDOW, 0, UINT32_MAX);
    xcb_ewmh_get_windows_reply_t clients{};
    if (xcb_ewmh_get_windows_reply(ewmh.Get(), cookie, &clients, nullptr) == 0) {
        return 0;
    }
    int pid = 0;
    // Stops at the first window that matches and also declares a pid. A matching window with no
    // _NET_WM_PID is passed over.
    for (uint32_t i = 0; i < clients.windows_len && pid == 0; ++i) {
        const xcb_window_t window = clients.windows[i];
        uint32_t declared = 0;
        if (HasTitle(ewmh.Get(), window, title) &&
            xcb_ewmh_get_wm_pid_reply(ewmh.Get(), xcb_ewmh_get_wm_pid(ewmh.Get(), window),
                                      &declared, nullptr) != 0) {
            pid = static_cast<int>(declared);
        }
    }
    xcb_ewmh_get_windows_reply_wipe(&clients);
    return pid;
}

int FindWindowProcess(const std::string& title) {
    int screenNumber = 0;
    const std::unique_ptr<xcb_connection_t, ConnectionCloser> connection(
        xcb_connect(nullptr, &screenNumber));
    if (xcb_connection_has_error(connection.get()) != 0) {
        return 0;
    }
    xcb_screen_iterator_t screens = xcb_setup_roots_iterator(xcb_get_setup(connection.get()));
    // Walks the screen list to the default screen number that xcb_connect reported.
    for (int i = 0; i < screenNumber && screens.rem > 0; ++i) {
        xcb_screen_next(&screens);
    }
    if (screens.rem == 0) {
        return 0;
    }
    return FindWindowProcess(connection.get(), screens.data->root, title);
}

} // namespace horavox
