/*
 * Provides global hot keys on X11 by grabbing keys on the root window over the Qt application's
 * own XCB connection and watching raw events through a native event filter. Register turns a key
 * symbol plus Ctrl/Alt/Shift flags into a key code and modifier mask, grabs it in every lock
 * combination, and returns an id. The filter matches each key press against the grabs and calls
 * onHotKey with that id. Without an X11 connection nothing is grabbed and Register returns 0.
 */
#include "clock/platform/xcb_hot_keys.h"

#include <QCoreApplication>
#include <QGuiApplication>

#include <xcb/xcb.h>
#include <xcb/xcb_keysyms.h>

#include <cstdlib>

namespace horavox {

namespace {

// Lock states that must not change which key is meant: CapsLock and NumLock (Mod2).
constexpr unsigned short kIgnoredLocks[] = {0, XCB_MOD_MASK_LOCK, XCB_MOD_MASK_2,
                                            XCB_MOD_MASK_LOCK | XCB_MOD_MASK_2};

// Alt is mapped to Mod1. Flags other than these three are ignored.
unsigned short ModifierMask(int modifiers) {
    unsigned short mask = 0;
    if (modifiers & kModControl) {
        mask |= XCB_MOD_MASK_CONTROL;
    }
    if (modifiers & kModAlt) {
        mask |= XCB_MOD_MASK_1;
    }
    if (modifiers & kModShift) {
        mask |= XCB_MOD_MASK_SHIFT;
    }
    return mask;
}

} // namespace

XcbHotKeys::XcbHotKeys() {
    // This works only in a Qt GUI application on X11; otherwise m_connection stays null.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (x11 == nullptr || x11->connection() == nullptr) {
        return;
    }
    m_connection = x11->connection();
    m_symbols = xcb_key_symbols_alloc(m_connection);
    m_root = xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
    QCoreApplication::instance()->installNativeEventFilter(this);
}

XcbHotKeys::~XcbHotKeys() {
    if (m_connection == nullptr) {
        return;
    }
    QCoreApplication::instance()->removeNativeEventFilter(this);
    for (const Grab& grab : m_grabs) {
        for (const unsigned short locks : kIgnoredLocks) {
            xcb_ungrab_key(m_connection, grab.keyCode, m_root, grab.modifierMask | locks);
        }
    }
    xcb_flush(m_connection);
    xcb_key_symbols_free(m_symbols);
}

int XcbHotKeys::Register(int modifiers, unsigned keySymbol) {
    if (m_connection == nullptr) {
        return 0;
    }
    // Only the first key code for the symbol is grabbed.
    xcb_keycode_t* codes = xcb_key_symbols_get_keycode(m_symbols, keySymbol);
    if (codes == nullptr || codes[0] == XCB_NO_SYMBOL) {
        std::free(codes);
        return 0;
    }
    const unsigned char keyCode = codes[0];
    std::free(codes);
    const unsigned short mask = ModifierMask(modifiers);
    bool grabbed = true;
    // Each of the four lock combinations is a separate grab, so the key still fires with CapsLock
    // or NumLock on. Each request is checked at once, which waits for the server's answer.
    for (const unsigned short locks : kIgnoredLocks) {
        const xcb_void_cookie_t cookie =
            xcb_grab_key_checked(m_connection, 1, m_root, mask | locks, keyCode,
                                 XCB_GRAB_MODE_ASYNC, XCB_GRAB_MODE_ASYNC);
        if (xcb_generic_error_t* error = xcb_request_check(m_connection, cookie)) {
            std::free(error);
            grabbed = false;
        }
    }
    if (!grabbed) {
        // Another program holds the key: give back whatever part of it was taken.
        for (const unsigned short locks : kIgnoredLocks) {
            xcb_ungrab_key(m_connection, keyCode, m_root, mask | locks);
        }
        xcb_flush(m_connection);
        return 0;
    }
    // Ids count up from 1, which leaves 0 free to mean failure.
    m_grabs.push_back({++m_lastId, keyCode, mask});
    return m_lastId;
}

bool XcbHotKeys::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*) {
    if (eventType != "xcb_generic_event_t") {
        return false;
    }
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The high bit marks an event sent by another client; masking it off lets such presses match
    // too.
    if ((event->response_type & 0x7F) != XCB_KEY_PRESS) {
        return false;
    }
    const auto* press = static_cast<const xcb_key_press_event_t*>(message);
    // Lock bits are masked off, and the remaining modifiers must equal the grab's exactly, so
    // Ctrl+Shift+K does not fire a Ctrl+K grab.
    const unsigned short state =
        press->state & (XCB_MOD_MASK_CONTROL | XCB_MOD_MASK_1 | XCB_MOD_MASK_SHIFT);
    for (const Grab& grab : m_grabs) {
        if (grab.keyCode == press->detail && grab.modifierMask == state) {
            if (onHotKey) {
                onHotKey(grab.id);
            }
            // Returning true stops Qt from handling the press any further.
            return true;
        }
    }
    return false;
}

} // namespace horavox
