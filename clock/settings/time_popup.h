// The time pop-up: slides in at the top-left corner showing the time, stays three seconds and
// slides out again; "不再显示" turns it off for later announcements.
#pragma once

#include "clock/core/clock_context.h"
#include "clock/forms/small_dialog_forms.h"

#include <QTimer>
#include <QWidget>

namespace horavox {

class TimePopup final : public QWidget {
    Q_OBJECT
public:
    // Shows itself at once and deletes itself when it has slid out.
    explicit TimePopup(ClockContext context);

    const TimePopupForm& Form() const { return m_form; }

private:
    void StepIn();
    void StepOut();
    void NeverShowAgain();

    ClockContext m_context;
    TimePopupForm m_form;
    QTimer m_slide;
};

} // namespace horavox
