#include "clock/forms/main_window_form.h"

#include "clock/forms/form_controls.h"

#include <QFont>
#include <QFontMetrics>
#include <QLabel>
#include <QMainWindow>
#include <QPushButton>
#include <QTimer>

namespace horavox {

MainWindowForm BuildMainWindowForm(QMainWindow& window) {
    MainWindowForm form;
    window.setWindowTitle(QString::fromUtf8(kMainWindowTitle));

    form.central = new QWidget(&window);
    form.central->setObjectName("central");
    window.setCentralWidget(form.central);

    form.face = Place(*form.central, new QLabel, "标签3", 16, 7, kCompactWidth, kCompactHeight);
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

    form.hide = Place(*form.central, new QPushButton(Caption("隐藏")), "按钮1", 20, 79, 49, 21);
    form.status = Place(*form.central, new QPushButton(Caption("状态")), "按钮3", 75, 78, 49, 21);
    form.palette =
        Place(*form.central, new QPushButton(Caption("调色板")), "按钮_调色板", 132, 78, 49, 21);
    form.help = Place(*form.central, new QPushButton(Caption("Help")), "按钮4", 188, 78, 49, 21);

    form.timer = new QTimer(&window);
    form.timer->setObjectName(QString::fromUtf8("时钟1"));
    form.timer->setInterval(1000);
    return form;
}

} // namespace horavox
