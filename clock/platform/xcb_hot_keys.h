// Hot keys as X11 key grabs on the root window, also with NumLock and CapsLock held.
#pragma once

#include "clock/platform/hot_keys.h"

#include <QAbstractNativeEventFilter>

#include <vector>

struct xcb_connection_t;
typedef struct _XCBKeySymbols xcb_key_symbols_t;

namespace horavox {

class XcbHotKeys final : public HotKeyService, public QAbstractNativeEventFilter {
public:
    // Needs a QGuiApplication; without X11 every registration gives 0.
    XcbHotKeys();
    ~XcbHotKeys() override;
    XcbHotKeys(const XcbHotKeys&) = delete;
    XcbHotKeys& operator=(const XcbHotKeys&) = delete;

    int Register(int modifiers, unsigned keySymbol) override;
    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private:
    struct Grab {
        int id;
        unsigned char keyCode;
        unsigned short modifierMask;
    };

    xcb_connection_t* m_connection = nullptr;
    xcb_key_symbols_t* m_symbols = nullptr;
    unsigned m_root = 0;
    std::vector<Grab> m_grabs;
    int m_lastId = 0;
};

} // namespace horavox
