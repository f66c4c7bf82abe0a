/*
 * Wraps a Qt tray icon as the program's Tray. Install sets the tooltip, menu and double-click
 * handler, and balloons arrive through Present. Present moves the call to the object's thread when
 * it comes from elsewhere. ShowOnGuiThread falls back to BalloonWindow when the icon is hidden or
 * the system cannot show tray messages.
 */
#include "clock/core/tray_icon.h"

#include "clock/forms/icons.h"
#include "clock/platform/dialogs.h"

#include <QThread>

namespace horavox {

TrayIcon::TrayIcon() {
    m_icon.setIcon(MakeClockIcon(32));
    connect(&m_icon, &QSystemTrayIcon::activated, this,
            [this](QSystemTrayIcon::ActivationReason reason) {
                // The handler is empty until Install, so double clicks before then are ignored.
                if (reason == QSystemTrayIcon::DoubleClick && m_onDoubleClick) {
                    m_onDoubleClick();
                }
            });
}

void TrayIcon::Install(const std::string& tip, QMenu* menu, std::function<void()> onDoubleClick) {
    m_onDoubleClick = std::move(onDoubleClick);
    m_icon.setToolTip(QString::fromStdString(tip));
    m_icon.setContextMenu(menu);
    m_icon.show();
}

bool TrayIcon::IsAvailable() const {
    return QSystemTrayIcon::isSystemTrayAvailable();
}

void TrayIcon::Present(const Balloon& balloon) {
    if (QThread::currentThread() == thread()) {
        ShowOnGuiThread(balloon);
        return;
    }
    QMetaObject::invokeMethod(
        this, [this, balloon] { ShowOnGuiThread(balloon); }, Qt::QueuedConnection);
}

void TrayIcon::ShowOnGuiThread(const Balloon& balloon) {
    if (!m_icon.isVisible() || !QSystemTrayIcon::isSystemTrayAvailable() ||
        !QSystemTrayIcon::supportsMessages()) {
        m_fallback.ShowBalloon(balloon);
        return;
    }
    // BalloonIcon::Information, and any value not tested below, maps to Information.
    QSystemTrayIcon::MessageIcon icon = QSystemTrayIcon::Information;
    if (balloon.icon == BalloonIcon::None) {
        icon = QSystemTrayIcon::NoIcon;
    } else if (balloon.icon == BalloonIcon::Warning) {
        icon = QSystemTrayIcon::Warning;
    } else if (balloon.icon == BalloonIcon::Error) {
        icon = QSystemTrayIcon::Critical;
    }
    m_icon.showMessage(QString::fromStdString(balloon.title),
                       QString::fromStdString(DisplayText(balloon.text)), icon, balloon.timeoutMs);
}

} // namespace horavox
