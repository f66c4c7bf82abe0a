#include "clock/forms/main_window_form.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

namespace horavox {

namespace {

QPushButton* AddButton(QWidget* parent, const char* name, const char* caption, int left, int top) {
    auto* button = new QPushButton(QString::fromUtf8(caption), parent);
    button->setObjectName(QString::fromUtf8(name));
    button->setGeometry(left, top, 49, 21);
    return button;
}

} // namespace

MainWindowForm BuildMainWindowForm(QMainWindow& window) {
    MainWindowForm form;
    window.setWindowTitle(QString::fromUtf8(kMainWindowTitle));

    form.central = new QWidget(&window);
    form.central->setObjectName("central");
    window.setCentralWidget(form.central);

    form.face = new QLabel(form.central);
    form.face->setObjectName(QString::fromUtf8("标签3"));
    form.face->setGeometry(16, 7, kCompactWidth, kCompactHeight);
    form.face->setAlignment(Qt::AlignCenter);
    form.face->setAutoFillBackground(true);
    // Song typefaces draw digits half a character wide; where none is installed, a CJK face
    // with half-width digits keeps hh:mm:ss inside the face.
    QFont faceFont;
    faceFont.setFamilies({QString::fromUtf8("宋体"), "SimSun", "NSimSun", "WenQuanYi Micro Hei Mono",
                          "WenQuanYi Micro Hei"});
    faceFont.setPixelSize(56);
    faceFont.setBold(true);
    // Wider digits are narrowed until the widest time fits the face.
    const int width = QFontMetrics(faceFont).horizontalAdvance("00:00:00");
    if (width > kCompactWidth) {
        faceFont.setStretch(kCompactWidth * 100 / width);
    }
    form.face->setFont(faceFont);

    form.hide = AddButton(form.central, "按钮1", "隐藏", 20, 79);
    form.status = AddButton(form.central, "按钮3", "状态", 75, 78);
    form.palette = AddButton(form.central, "按钮_调色板", "调色板", 132, 78);
    form.help = AddButton(form.central, "按钮4", "Help", 188, 78);

    form.timer = new QTimer(&window);
    form.timer->setObjectName(QString::fromUtf8("时钟1"));
    form.timer->setInterval(1000);
    return form;
}

} // namespace horavox
