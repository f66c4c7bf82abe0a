// Finding the process of a top-level window by its title through the EWMH client list, on the
// test display (with a window of the test standing in for the root window).
#include "clock/platform/window_titles.h"

#include <cstdlib>
#include <gtest/gtest.h>
#include <xcb/xcb_ewmh.h>

namespace horavox {
namespace {

// One window holds a _NET_CLIENT_LIST naming the other two, which each carry _NET_WM_NAME and
// _NET_WM_PID; the lookup needs the exact title, so case changes, prefixes and the empty string
// give 0, as does a window with no client list.
TEST(WindowProcess, TheClientWithExactlyThatTitleGivesItsProcess) {
    // Skipped, not failed, when no X display is set.
    if (std::getenv("DISPLAY") == nullptr) {
        GTEST_SKIP() << "needs an X display";
    }
    int screenNumber = 0;
    xcb_connection_t* connection = xcb_connect(nullptr, &screenNumber);
    ASSERT_EQ(xcb_connection_has_error(connection), 0);
    const xcb_screen_t* screen = xcb_setup_roots_iterator(xcb_get_setup(connection)).data;
    xcb_ewmh_connection_t ewmh{};
    // The reply call returns nonzero once the EWMH atoms are known.
    ASSERT_NE(xcb_ewmh_init_atoms_replies(&ewmh, xcb_ewmh_init_atoms(connection, &ewmh), nullptr),
              0);

    const auto makeWindow = [&] {
        const xcb_window_t window = xcb_generate_id(connection);
        xcb_create_window(connection, XCB_COPY_FROM_PARENT, window, screen->root, 0, 0, 10, 10, 0,
                          XCB_WINDOW_CLASS_INPUT_OUTPUT, screen->root_visual, 0, nullptr);
        return window;
    };
    const xcb_window_t listHolder = makeWindow();
    xcb_window_t clients[2] = {makeWindow(), makeWindow()};
    const std::string titles[2] = {"记事本 - notes", "Player"};
    // Made-up process numbers, set as properties only and not tied to real processes.
    const uint32_t pids[2] = {4242, 4343};
    for (int i = 0; i < 2; ++i) {
        xcb_ewmh_set_wm_name(&ewmh, clients[i], static_cast<uint32_t>(titles[i].size()),
                             titles[i].data());
        xcb_ewmh_set_wm_pid(&ewmh, clients[i], pids[i]);
    }
    // Format 32 with two items: the two client window ids, taken straight from the array.
    xcb_change_property(connection, XCB_PROP_MODE_REPLACE, listHolder, ewmh._NET_CLIENT_LIST,
                        XCB_ATOM_WINDOW, 32, 2, clients);
    xcb_flush(connection);

    EXPECT_EQ(FindWindowProcess(connection, listHolder, "记事本 - notes"), 4242);
    EXPECT_EQ(FindWindowProcess(connection, listHolder, "Player"), 4343);
    EXPECT_EQ(FindWindowProcess(connection, listHolder, "player"), 0);
    EXPECT_EQ(FindWindowProcess(connection, listHolder, "记事本"), 0);
    EXPECT_EQ(FindWindowProcess(connection, listHolder, ""), 0);
    // Passing a client as the list window finds nothing, because only listHolder has the property.
    EXPECT_EQ(FindWindowProcess(connection, clients[0], "Player"), 0); // no list there

    xcb_ewmh_connection_wipe(&ewmh);
    xcb_disconnect(connection);
}

} // namespace
} // namespace horavox
