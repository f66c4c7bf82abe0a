/*
 * Lays out three small windows by hand at fixed pixel positions. Each Build function sizes or
 * titles the window and creates every control through Place, passing its design name and
 * rectangle. It then returns a struct holding only the controls the caller reads or connects.
 * Labels that nothing updates are created and then dropped.
 */
#include "clock/forms/small_dialog_forms.h"

#include "clock/forms/form_controls.h"

#include <QCheckBox>
#include <QLabel>
#include <QLineEdit>
#include <QPlainTextEdit>
#include <QPushButton>
#include <QWidget>

namespace horavox {

TimePopupForm BuildTimePopupForm(QWidget& window) {
    TimePopupForm form;
    // Only this window uses resize rather than setFixedSize, so it starts at its 225 by 86 design
    // size but is not locked to it.
    window.resize(kTimePopupWidth, kTimePopupHeight);
    // The heading and the button share the top 24-pixel row, from x 0 to 160 and 160 to 224, with
    // the time label below from y 24.
    form.heading = Place(window, new QLabel(Caption("钟点鹊V3.1")), "标签2", 0, 0, 160, 24);
    form.time = Place(window, new QLabel(Caption("欢迎使用！")), "标签1", 0, 24, 224, 64);
    form.never = Place(window, new QPushButton(Caption("不再显示")), "按钮1", 160, 0, 64, 24);
    return form;
}

HideConfirmForm BuildHideConfirmForm(QWidget& window) {
    HideConfirmForm form;
    window.setWindowTitle(QString::fromUtf8("——隐藏确认！"));
    window.setFixedSize(306, 200);
    form.note = Place(window,
                      new QLabel(Caption("\r\n注：\r\n\r\n程序即将隐藏，鉴于大部分人都不不会去看右下"
                                         "角的提示信息，所以强烈建议刚刚使用此软件的用户记住【ALT+D"
                                         "键】用于【隐藏/显示】主窗口的，可别忘了。")),
                      "标签1", 8, 8, 288, 96);
    // Word wrap makes the long note break inside its 288-pixel width instead of running on as one
    // line.
    form.note->setWordWrap(true);
    form.dontAsk = Place(window, new QCheckBox(Caption("以后不再显示直接隐藏")), "选择框1", 8, 109,
                         152, 24);
    form.ok = Place(window, new QPushButton(Caption("确定")), "按钮1", 16, 136, 120, 24);
    form.cancel = Place(window, new QPushButton(Caption("取消")), "按钮2", 160, 134, 120, 24);
    return form;
}

FeedbackForm BuildFeedbackForm(QWidget& window) {
    FeedbackForm form;
    window.setWindowTitle(QString::fromUtf8("——用户反馈（电子邮件）"));
    window.setFixedSize(431, 225);
    Place(window, new QLabel(Caption("留下QQ号码吧：")), "标签3", 8, 8, 80, 24);
    form.contact = Place(window, new QLineEdit, "编辑框1", 90, 11, 144, 20);
    Place(window, new QLabel(Caption("反馈内容：")), "标签1", 8, 48, 64, 16);
    form.message = Place(window, new QPlainTextEdit, "编辑框3", 87, 56, 176, 80);
    QLabel* hint = Place(window,
                         new QLabel(Caption("温馨提示：\r\n谢谢您的反馈，对您反馈的信息，我讲立刻处理，"
                                            "保证日后的体验度会持续上升")),
                         "标签2", 280, 16, 136, 120);
    // The hint is kept in a local only because it needs word wrap; nothing reads it afterwards.
    hint->setWordWrap(true);
    form.ok = Place(window, new QPushButton(Caption("确定")), "按钮1", 88, 152, 240, 32);
    return form;
}

} // namespace horavox
