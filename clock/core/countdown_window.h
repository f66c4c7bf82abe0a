// The countdown window: an amount and a unit, and "确定" to start the shutdown countdown.
#pragma once

#include "clock/core/clock_context.h"
#include "clock/forms/countdown_form.h"

#include <QWidget>

#include <functional>

namespace horavox {

class CountdownWindow final : public QWidget {
    Q_OBJECT
public:
    // `onStarted` runs after "确定" has set the countdown (the tray check mark follows it).
    CountdownWindow(ClockContext context, std::function<void()> onStarted);

    const CountdownForm& Form() const { return m_form; }

private:
    void ShowSummary();

    ClockContext m_context;
    CountdownForm m_form;
    std::function<void()> m_onStarted;
};

} // namespace horavox
