/*
 * Wraps the clock's main window: its form, frame flags and face colours. It turns close, move and
 * face double-click events into the public callbacks. Every flag change goes through ChangeFlags,
 * which keeps the window's position and visibility across Qt's re-creation of the window.
 */
#include "clock/core/main_window.h"

#include <QCloseEvent>
#include <QLabel>
#include <QMenuBar>

namespace horavox {

namespace {

QColor FromRgb(unsigned rgb) {
    // The low byte is red and the high byte is blue, so 0x0000FF gives pure red.
    return QColor(rgb & 0xFF, (rgb >> 8) & 0xFF, (rgb >> 16) & 0xFF);
}

} // namespace

MainWindow::MainWindow() : m_form(BuildMainWindowForm(*this)) {
    m_form.face->installEventFilter(this);
    setWindowFlags(windowFlags() | Qt::WindowStaysOnTopHint);
    SetFaceColours(0xFFFFFF, 0x000000);
}

void MainWindow::ApplyDisplayMode(int mode) {
    const bool full = mode == 1;
    // Only the stay-on-top bit is kept from the old flags; any mode other than 1 is treated as
    // compact.
    Qt::WindowFlags flags = Qt::Window | (windowFlags() & Qt::WindowStaysOnTopHint);
    if (full) {
        flags |= Qt::WindowTitleHint | Qt::WindowCloseButtonHint | Qt::WindowMinimizeButtonHint |
                 Qt::MSWindowsFixedSizeDialogHint;
    } else {
        flags |= Qt::FramelessWindowHint;
    }
    ChangeFlags(flags);
    menuBar()->setVisible(full);
    m_form.face->move(full ? 11 : 0, full ? 7 : 0);
    if (full) {
        setFixedSize(kFullWidth, kFullHeight);
    } else {
        setFixedSize(kCompactWidth, kCompactHeight);
    }
}

void MainWindow::SetFaceColours(unsigned textRgb, unsigned backgroundRgb) {
    QPalette palette = m_form.face->palette();
    palette.setColor(QPalette::WindowText, FromRgb(textRgb));
    palette.setColor(QPalette::Window, FromRgb(backgroundRgb));
    m_form.face->setPalette(palette);
}

void MainWindow::SetAlwaysOnTop(bool onTop) {
    Qt::WindowFlags flags = windowFlags();
    flags.setFlag(Qt::WindowStaysOnTopHint, onTop);
    ChangeFlags(flags);
}

bool MainWindow::IsAlwaysOnTop() const {
    return windowFlags().testFlag(Qt::WindowStaysOnTopHint);
}

void MainWindow::ChangeFlags(Qt::WindowFlags flags) {
    // Skipping unchanged flags avoids a needless hide and show.
    if (flags == windowFlags()) {
        return;
    }
    const bool shown = isVisible();
    const QPoint position = pos();
    setWindowFlags(flags);
    move(position);
    if (shown) {
        show();
    }
}

void MainWindow::closeEvent(QCloseEvent* event) {
    // The close is always refused; only the callback decides what happens next.
    event->ignore();
    if (onCloseRequested) {
        onCloseRequested();
    }
}

void MainWindow::moveEvent(QMoveEvent* event) {
    QMainWindow::moveEvent(event);
    if (onMoved) {
        onMoved();
    }
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    if (watched == m_form.face && event->type() == QEvent::MouseButtonDblClick &&
        onFaceDoubleClicked) {
        onFaceDoubleClicked();
        // The double-click is consumed only when a handler is set; otherwise it reaches the face
        // as usual.
        return true;
    }
    return QMainWindow::eventFilter(watched, event);
}

} // namespace horavox
