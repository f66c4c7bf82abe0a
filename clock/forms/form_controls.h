// Placing a control of a form design: its parent, object name, position and size.
#pragma once

#include "clock/platform/dialogs.h"

#include <QString>
#include <QWidget>

namespace horavox {

template <typename Control>
Control* Place(QWidget& parent, Control* control, const char* name, int left, int top, int width,
               int height) {
    control->setParent(&parent);
    control->setObjectName(QString::fromUtf8(name));
    control->setGeometry(left, top, width, height);
    return control;
}

// A caption written with "\r\n" line breaks, as shown on screen.
inline QString Caption(const char* text) {
    return QString::fromStdString(DisplayText(text));
}

} // namespace horavox
