/*
 * Shows the feedback form; its OK button thanks the user in a tray balloon and closes the window,
 * which then deletes itself.
 */
#include "clock/settings/feedback_window.h"

#include <QPushButton>

namespace horavox {

FeedbackWindow::FeedbackWindow(Notifier& notifier) : m_form(BuildFeedbackForm(*this)) {
    setObjectName("feedback");
    setAttribute(Qt::WA_DeleteOnClose);
    // The notifier is captured by reference, so it must outlive this window.
    connect(m_form.ok, &QPushButton::clicked, this, [this, &notifier] {
        notifier.ShowBalloon("谢谢您的反馈！");
        close();
    });
}

} // namespace horavox
