// Balloons: the short notices that almost every part of the program shows from the tray icon.
#pragma once

#include <functional>
#include <string>
#include <string_view>

class QMenu;

namespace horavox {

enum class BalloonIcon { None = 0, Information = 1, Warning = 2, Error = 3 };

inline constexpr std::string_view kDefaultBalloonTitle = "温馨提示！";
inline constexpr int kBalloonTimeoutMs = 10000;

struct Balloon {
    std::string text;
    std::string title;
    BalloonIcon icon = BalloonIcon::Information;
    int timeoutMs = kBalloonTimeoutMs;
};

class Notifier {
public:
    virtual ~Notifier() = default;

    // Safe from any thread. Icon numbers: 0 none, 1 information, 2 warning, 3 error; any
    // other number counts as 1. A newer balloon replaces an older one.
    void ShowBalloon(std::string_view text, std::string_view title = kDefaultBalloonTitle,
                     int icon = 1, int timeoutMs = kBalloonTimeoutMs);
    void ShowBalloon(std::string_view text, BalloonIcon icon) {
        ShowBalloon(text, kDefaultBalloonTitle, static_cast<int>(icon));
    }

protected:
    virtual void Present(const Balloon& balloon) = 0;
};

// The tray icon, which shows the balloons. Where the desktop has no tray, balloons still appear
// near the corner of the screen.
class Tray : public Notifier {
public:
    // Shows the icon with its tip; the right button pops up `menu`, a double click with the left
    // button calls `onDoubleClick`.
    virtual void Install(const std::string& tip, QMenu* menu,
                         std::function<void()> onDoubleClick) = 0;
    // False on desktops without a tray, where the icon cannot bring a hidden window back.
    virtual bool IsAvailable() const = 0;
};

} // namespace horavox
