/*
 * Lets the user pick an amount and a unit for the shutdown countdown, and keeps a summary line
 * current as either one changes. "确定" starts the countdown through StartCountdown, runs the
 * caller's callback and then closes the window.
 */
#include "clock/core/countdown_window.h"

#include "clock/core/quick_shutdown.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace horavox {

CountdownWindow::CountdownWindow(ClockContext context, std::function<void()> onStarted)
    : QWidget(nullptr, Qt::FramelessWindowHint), m_context(context),
      m_form(BuildCountdownForm(*this)), m_onStarted(std::move(onStarted)) {
    setObjectName("countdown");
    // Closing through either button deletes the window, so callers need not keep it.
    setAttribute(Qt::WA_DeleteOnClose);
    connect(m_form.amount, &QLineEdit::textChanged, this, &CountdownWindow::ShowSummary);
    connect(m_form.unit, &QComboBox::currentTextChanged, this, [this](const QString& unit) {
        // Switching the unit replaces the typed amount with that unit's default amount.
        m_form.amount->setText(QString::fromStdString(AmountForUnit(unit.toStdString())));
        ShowSummary();
    });
    connect(m_form.ok, &QPushButton::clicked, this, [this] {
        StartCountdown(m_context, m_form.amount->text().toStdString(),
                       m_form.unit->currentText().toStdString());
        if (m_onStarted) {
            m_onStarted();
        }
        close();
    });
    connect(m_form.cancel, &QPushButton::clicked, this, &QWidget::close);
    // Fills the summary for the initial values, before any change signal has fired.
    ShowSummary();
}

void CountdownWindow::ShowSummary() {
    m_form.summary->setText(QString::fromStdString(CountdownSummary(
        m_form.amount->text().toStdString(), m_form.unit->currentText().toStdString())));
}

} // namespace horavox
