// System-wide hot keys: a key with modifiers that reaches this program whatever window has
// the focus.
#pragma once

#include <functional>

namespace horavox {

enum HotKeyModifier { kModControl = 1, kModAlt = 2, kModShift = 4 };

// X11 key symbols of the keys the clock uses.
inline constexpr unsigned kKeyZ = 0x007a;
inline constexpr unsigned kKeyD = 0x0064;
inline constexpr unsigned kKeyUp = 0xff52;
inline constexpr unsigned kKeyDown = 0xff54;
inline constexpr unsigned kKeyF9 = 0xffc6;

class HotKeyService {
public:
    virtual ~HotKeyService() = default;
    // Registers the key; returns its identifier (1, 2, …), or 0 when another program holds it
    // or the desktop offers no way to grab keys.
    virtual int Register(int modifiers, unsigned keySymbol) = 0;
    // Called with the identifier of each press.
    std::function<void(int)> onHotKey;
};

} // namespace horavox
