// The feedback form of the "帮助" menu. What is typed is not kept or sent anywhere.
#pragma once

#include "clock/forms/small_dialog_forms.h"
#include "clock/platform/notifier.h"

#include <QWidget>

namespace horavox {

class FeedbackWindow final : public QWidget {
    Q_OBJECT
public:
    explicit FeedbackWindow(Notifier& notifier);

    const FeedbackForm& Form() const { return m_form; }

private:
    FeedbackForm m_form;
};

} // namespace horavox
