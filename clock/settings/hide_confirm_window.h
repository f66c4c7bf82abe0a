// The confirmation shown before the main window hides, while "隐藏提示" is "假".
#pragma once

#include "clock/core/clock_context.h"
#include "clock/forms/small_dialog_forms.h"

#include <QWidget>

#include <functional>

namespace horavox {

class HideConfirmWindow final : public QWidget {
    Q_OBJECT
public:
    // `hideMainWindow` hides the main window (and closes the palette docked to it).
    HideConfirmWindow(ClockContext context, std::function<void()> hideMainWindow);

    const HideConfirmForm& Form() const { return m_form; }

private:
    ClockContext m_context;
    HideConfirmForm m_form;
};

} // namespace horavox
