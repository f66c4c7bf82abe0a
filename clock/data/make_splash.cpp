// Draws the first-run splash picture "Lumen Vale.bmp": a lantern-lit valley in a rounded frame
// with the program's name, on white (the splash window cuts white away).
#include <QGuiApplication>
#include <QImage>
#include <QLinearGradient>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>

#include <cstdio>

int main(int argc, char** argv) {
    if (argc != 2) {
        std::fprintf(stderr, "usage: make_splash OUTPUT.bmp\n");
        return 1;
    }
    QGuiApplication application(argc, argv);
    QImage image(437, 298, QImage::Format_RGB32);
    image.fill(Qt::white);
    QPainter painter(&image);
    painter.setRenderHint(QPainter::Antialiasing);

    // The card: a dusk sky over two ranges of hills, inside a rounded outline.
    QPainterPath card;
    card.addRoundedRect(QRectF(12, 12, 413, 274), 36, 36);
    painter.setClipPath(card);
    QLinearGradient sky(0, 12, 0, 286);
    sky.setColorAt(0.0, QColor(24, 32, 74));
    sky.setColorAt(0.6, QColor(92, 64, 128));
    sky.setColorAt(1.0, QColor(236, 150, 96));
    painter.fillRect(image.rect(), sky);

    QPainterPath farHills(QPointF(0, 220));
    farHills.cubicTo(90, 170, 160, 200, 230, 185);
    farHills.cubicTo(300, 170, 370, 200, 437, 175);
    farHills.lineTo(437, 298);
    farHills.lineTo(0, 298);
    painter.fillPath(farHills, QColor(54, 48, 92));
    QPainterPath nearHills(QPointF(0, 260));
    nearHills.cubicTo(120, 215, 220, 270, 437, 230);
    nearHills.lineTo(437, 298);
    nearHills.lineTo(0, 298);
    painter.fillPath(nearHills, QColor(30, 28, 56));

    // A lantern's glow in the valley.
    QRadialGradient glow(QPointF(318, 228), 60);
    glow.setColorAt(0.0, QColor(255, 214, 120, 230));
    glow.setColorAt(1.0, QColor(255, 214, 120, 0));
    painter.setBrush(glow);
    painter.setPen(Qt::NoPen);
    painter.drawEllipse(QPointF(318, 228), 60, 60);
    painter.setBrush(QColor(255, 236, 170));
    painter.drawRoundedRect(QRectF(311, 216, 14, 20), 4, 4);

    // A small clock face, the program's sign.
    painter.setBrush(QColor(250, 210, 90));
    painter.setPen(QPen(QColor(24, 32, 74), 4));
    painter.drawEllipse(QPointF(92, 96), 46, 46);
    painter.setPen(QPen(QColor(24, 32, 74), 5, Qt::SolidLine, Qt::RoundCap));
    painter.drawLine(QPointF(92, 96), QPointF(92, 66));
    painter.drawLine(QPointF(92, 96), QPointF(114, 108));

    QFont title;
    title.setFamilies({QString::fromUtf8("宋体"), "WenQuanYi Micro Hei", "DejaVu Sans"});
    title.setPixelSize(40);
    title.setBold(true);
    painter.setFont(title);
    painter.setPen(QColor(255, 244, 214));
    painter.drawText(QRectF(150, 60, 270, 50), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("钟点鹊 V3.1"));
    QFont subtitle = title;
    subtitle.setPixelSize(22);
    subtitle.setBold(false);
    painter.setFont(subtitle);
    painter.drawText(QRectF(152, 108, 270, 30), Qt::AlignLeft | Qt::AlignVCenter,
                     QString::fromUtf8("Lumen Vale · 桌面时钟"));
    painter.end();

    // White must not appear inside the card, or the window would have holes there.
    for (int y = 12; y < 286; ++y) {
        QRgb* row = reinterpret_cast<QRgb*>(image.scanLine(y));
        for (int x = 12; x < 425; ++x) {
            if ((row[x] & 0xFFFFFF) == 0xFFFFFF && card.contains(QPointF(x + 0.5, y + 0.5))) {
                row[x] = qRgb(254, 254, 254);
            }
        }
    }
    return image.save(QString::fromLocal8Bit(argv[1]), "BMP") ? 0 : 1;
}
