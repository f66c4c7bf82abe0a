/*
 * Reports the primary screen's size from its geometry in Qt's device-independent pixels, or 0 when
 * there is no primary screen.
 */
#include "clock/platform/screen.h"

#include <QGuiApplication>
#include <QScreen>

namespace horavox {

int PrimaryScreen::Width() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().width() : 0;
}

int PrimaryScreen::Height() const {
    const QScreen* screen = QGuiApplication::primaryScreen();
    return screen ? screen->geometry().height() : 0;
}

} // namespace horavox
