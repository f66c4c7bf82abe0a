// The main window's own actions: display modes, hiding, snapping to the top edge, the tray's
// double click and the help balloon.
#include "clock/core/clock_app.h"

#include "clock/core/chime_settings.h"
#include "clock/settings/config_keys.h"
#include "clock/settings/help_texts.h"
#include "clock/settings/hide_confirm_window.h"

#include <QPushButton>
#include <QTimer>

namespace horavox {

// Wires the window's callbacks and buttons. Each timeout of the form's timer runs m_tick, which is
// what advances the clock.
void ClockApp::ConnectWindow() {
    const MainWindowForm& form = m_window->Form();
    m_window->onCloseRequested = [this] { ExitProgram(); };
    m_window->onFaceDoubleClicked = [this] { ToggleDisplayMode(); };
    m_window->onMoved = [this] { OnMainWindowMoved(); };
    QObject::connect(form.timer, &QTimer::timeout, [this] { m_tick.Run(); });
    QObject::connect(form.hide, &QPushButton::clicked, [this] { HideMainWindow(); });
    QObject::connect(form.status, &QPushButton::clicked,
                     [this] { ShowStatusPreview(Context(), m_window->IsAlwaysOnTop()); });
    QObject::connect(form.palette, &QPushButton::clicked, [this] { TogglePalette(); });
    QObject::connect(form.help, &QPushButton::clicked, [this] { ShowHelp(); });
}

void ClockApp::ToggleDisplayMode() {
    // Any mode other than 1 becomes 1, so an unexpected stored value switches to the full display.
    // The new mode is written so the next start restores it.
    const int mode = m_state.DisplayMode != 1 ? 1 : 0;
    m_window->ApplyDisplayMode(mode);
    m_state.DisplayMode = mode;
    m_config.Write(keys::kClock, keys::kDisplayMode, std::to_string(mode));
}

void ClockApp::HideMainWindow() {
    m_platform.tray.ShowBalloon("F9键报时，ALT键+D键 显示/隐藏  主窗口");
    // It asks first only when the key reads kOff; a missing key counts as kOn and hides at once.
    if (m_config.Read(keys::kClock, keys::kHideWithoutAsking, kOn) == kOff) {
        auto* confirm = new HideConfirmWindow(Context(), [this] { ConcealMainWindow(); });
        confirm->show();
        return;
    }
    ConcealMainWindow();
}

void ClockApp::ConcealMainWindow() {
    // The window is hidden outright only when the tray or the Alt+D hot key can bring it back;
    // otherwise it is minimised so it stays reachable.
    if (m_platform.tray.IsAvailable() || m_state.hotKeys.altD != 0) {
        m_window->hide();
    } else {
        m_window->showMinimized();
    }
}

void ClockApp::OnMainWindowMoved() {
    const int top = m_window->y();
    // A window dropped 1 to 6 pixels below the top snaps to y 0; one at 0, above it, or 7 or more
    // below it stays put.
    if (top >= 1 && top <= 6) {
        m_window->move(m_window->x(), 0);
    }
}

void ClockApp::OnTrayDoubleClick() {
    // A double click only shows the window and never hides it, unlike ToggleMainWindow.
    if (!m_window->isVisible()) {
        m_window->show();
    }
}

void ClockApp::ToggleMainWindow() {
    if (m_window->isVisible()) {
        m_window->hide();
    } else {
        m_window->show();
    }
}

void ClockApp::ShowHelp() {
    m_platform.tray.ShowBalloon(kHelpButtonText);
}

} // namespace horavox
