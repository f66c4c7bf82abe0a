// The tray icon with its menu, and the balloons shown from it.
#pragma once

#include "clock/core/balloon_window.h"
#include "clock/platform/notifier.h"

#include <QObject>
#include <QSystemTrayIcon>

namespace horavox {

class TrayIcon final : public QObject, public Tray {
    Q_OBJECT
public:
    TrayIcon();
    void Install(const std::string& tip, QMenu* menu,
                 std::function<void()> onDoubleClick) override;
    bool IsAvailable() const override;

protected:
    // May be called from any thread; the balloon is shown on the GUI thread.
    void Present(const Balloon& balloon) override;

private:
    void ShowOnGuiThread(const Balloon& balloon);

    QSystemTrayIcon m_icon;
    BalloonWindow m_fallback;
    std::function<void()> m_onDoubleClick;
};

} // namespace horavox
