/*
 * Shows a frameless, always-on-top tooltip window with an icon, a bold title and word-wrapped text
 * in the bottom-right corner of the primary screen. ShowBalloon fills the labels, sizes and places
 * the window, shows it and starts a single-shot timer. The window hides when that timer fires or
 * when it is clicked. Calling ShowBalloon again while the window is visible refills it and
 * restarts the timer.
 */
#include "clock/core/balloon_window.h"

#include "clock/platform/dialogs.h"

#include <QApplication>
#include <QGridLayout>
#include <QLabel>
#include <QScreen>
#include <QStyle>

namespace horavox {

BalloonWindow::BalloonWindow()
    : QWidget(nullptr, Qt::ToolTip | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_icon(new QLabel(this)), m_title(new QLabel(this)), m_text(new QLabel(this)) {
    setObjectName("balloon");
    // The balloon appears without taking keyboard focus from the window the user is in.
    setAttribute(Qt::WA_ShowWithoutActivating);
    auto* layout = new QGridLayout(this);
    layout->addWidget(m_icon, 0, 0, Qt::AlignTop);
    layout->addWidget(m_title, 0, 1);
    layout->addWidget(m_text, 1, 1);
    m_title->setObjectName("balloonTitle");
    m_text->setObjectName("balloonText");
    QFont titleFont = m_title->font();
    titleFont.setBold(true);
    m_title->setFont(titleFont);
    m_text->setMaximumWidth(360);
    m_text->setWordWrap(true);
    m_timeout.setSingleShot(true);
    connect(&m_timeout, &QTimer::timeout, this, &QWidget::hide);
}

void BalloonWindow::ShowBalloon(const Balloon& balloon) {
    QStyle::StandardPixmap pixmap = QStyle::SP_MessageBoxInformation;
    if (balloon.icon == BalloonIcon::Warning) {
        pixmap = QStyle::SP_MessageBoxWarning;
    } else if (balloon.icon == BalloonIcon::Error) {
        pixmap = QStyle::SP_MessageBoxCritical;
    }
    // With BalloonIcon::None the information pixmap is still set, but the label stays hidden.
    m_icon->setVisible(balloon.icon != BalloonIcon::None);
    m_icon->setPixmap(style()->standardIcon(pixmap).pixmap(24, 24));
    m_title->setText(QString::fromStdString(balloon.title));
    m_text->setText(QString::fromStdString(DisplayText(balloon.text)));
    // The window is sized first because the position below subtracts its width and height.
    adjustSize();
    if (const QScreen* screen = QApplication::primaryScreen()) {
        const QRect area = screen->availableGeometry();
        // Places the window 8 pixels inside the screen's available area, which leaves out panels
        // and taskbars.
        move(area.right() - width() - 8, area.bottom() - height() - 8);
    }
    show();
    raise();
    m_timeout.start(balloon.timeoutMs);
}

void BalloonWindow::mousePressEvent(QMouseEvent*) {
    hide();
}

} // namespace horavox
