/*
 * Shows a frameless, always-on-top picture with its pure-white pixels masked out, then accepts
 * itself after kSplashShowMs. The window takes the picture's size, or the default splash size when
 * the picture does not load.
 */
#include "clock/settings/splash_window.h"

#include "clock/forms/small_dialog_forms.h"

#include <QBitmap>
#include <QPainter>
#include <QTimer>

namespace horavox {

SplashWindow::SplashWindow(const std::string& picturePath)
    : QDialog(nullptr, Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint),
      m_picture(QString::fromStdString(picturePath)) {
    setObjectName("splash");
    resize(kSplashWidth, kSplashHeight);
    if (!m_picture.isNull()) {
        resize(m_picture.size());
        const QImage image = m_picture.toImage();
        // Only pixels exactly 255,255,255 become transparent; near-white ones stay visible.
        setMask(QBitmap::fromImage(image.createMaskFromColor(qRgb(255, 255, 255), Qt::MaskOutColor)));
    }
    QTimer::singleShot(kSplashShowMs, this, &QDialog::accept);
}

void SplashWindow::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    if (!m_picture.isNull()) {
        painter.drawPixmap(0, 0, m_picture);
    }
}

} // namespace horavox
