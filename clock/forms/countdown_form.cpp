/*
 * Lays out the countdown window's controls at fixed positions on a fixed-size window and returns
 * pointers to them, with the window as each control's parent.
 */
#include "clock/forms/countdown_form.h"

#include "clock/forms/form_controls.h"

#include <QComboBox>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QWidget>

namespace horavox {

CountdownForm BuildCountdownForm(QWidget& window) {
    CountdownForm form;
    window.setFixedSize(kCountdownWidth, kCountdownHeight);
    form.captions =
        Place(window, new QLabel(Caption("时间：               单位：")), "标签1", 32, 40, 160, 24);
    form.amount = Place(window, new QLineEdit(Caption("1")), "编辑框1", 81, 41, 64, 20);
    form.unit = Place(window, new QComboBox, "组合框1", 200, 41, 64, 20);
    // The list starts at 小时, which fits the default amount 1 and the one-hour amounts that
    // AmountForUnit gives.
    form.unit->addItems({Caption("小时"), Caption("分钟"), Caption("秒")});
    form.summary = Place(window, new QLabel, "标签2", 10, 88, 272, 24);
    form.ok = Place(window, new QPushButton(Caption("确定")), "按钮1", 56, 128, 80, 24);
    form.cancel = Place(window, new QPushButton(Caption("取消")), "按钮2", 176, 128, 80, 24);
    return form;
}

} // namespace horavox
