/*
 * Asks before the main window hides. Ticking "don't ask" only shows a reminder balloon. The choice
 * is written to the settings only when OK is pressed, so Cancel discards it. OK then hides the
 * main window through the callback and closes this self-deleting window.
 */
#include "clock/settings/hide_confirm_window.h"

#include "clock/settings/config_keys.h"

#include <QCheckBox>
#include <QPushButton>

namespace horavox {

HideConfirmWindow::HideConfirmWindow(ClockContext context, std::function<void()> hideMainWindow)
    : m_context(context), m_form(BuildHideConfirmForm(*this)) {
    setObjectName("hideConfirm");
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_form.dontAsk, &QCheckBox::clicked, this, [this](bool checked) {
        if (checked) {
            m_context.platform.tray.ShowBalloon("记住ALT+D键哦！");
        }
    });
    connect(m_form.ok, &QPushButton::clicked, this, [this, hideMainWindow] {
        if (m_form.dontAsk->isChecked()) {
            m_context.config.Write(keys::kClock, keys::kHideWithoutAsking, kOn);
        }
        hideMainWindow();
        close();
    });
    connect(m_form.cancel, &QPushButton::clicked, this, &QWidget::close);
}

} // namespace horavox
