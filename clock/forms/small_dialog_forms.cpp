#include "clock/forms/small_dialog_forms.h"

#include <QLabel>
#include <QPushButton>
#include <QWidget>

namespace horavox {

TimePopupForm BuildTimePopupForm(QWidget& window) {
    TimePopupForm form;
    window.resize(kTimePopupWidth, kTimePopupHeight);
    form.heading = new QLabel(QString::fromUtf8("钟点鹊V3.1"), &window);
    form.heading->setObjectName(QString::fromUtf8("标签2"));
    form.heading->setGeometry(0, 0, 160, 24);
    form.time = new QLabel(QString::fromUtf8("欢迎使用！"), &window);
    form.time->setObjectName(QString::fromUtf8("标签1"));
    form.time->setGeometry(0, 24, 224, 64);
    form.never = new QPushButton(QString::fromUtf8("不再显示"), &window);
    form.never->setObjectName(QString::fromUtf8("按钮1"));
    form.never->setGeometry(160, 0, 64, 24);
    return form;
}

} // namespace horavox
