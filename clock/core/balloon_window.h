// A balloon of the program's own, near the bottom right corner of the screen, for desktops
// without a tray (or without a notification service behind it).
#pragma once

#include "clock/platform/notifier.h"

#include <QTimer>
#include <QWidget>

class QLabel;

namespace horavox {

class BalloonWindow final : public QWidget {
    Q_OBJECT
public:
    BalloonWindow();
    // Replaces whatever the window showed and restarts its time-out.
    void ShowBalloon(const Balloon& balloon);

protected:
    void mousePressEvent(QMouseEvent* event) override;

private:
    QLabel* m_icon;
    QLabel* m_title;
    QLabel* m_text;
    QTimer m_timeout;
};

} // namespace horavox
