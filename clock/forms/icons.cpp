/*
 * Draws the clock-face icon into a transparent pixmap, scaled from a 32-pixel design.
 */
#include "clock/forms/icons.h"

#include <QPainter>
#include <QPixmap>

#include <cmath>

namespace horavox {

QIcon MakeClockIcon(int size) {
    QPixmap pixmap(size, size);
    pixmap.fill(Qt::transparent);
    QPainter painter(&pixmap);
    painter.setRenderHint(QPainter::Antialiasing);
    // Each length is given for a 32-pixel icon and multiplied by unit, so size 64 doubles every
    // one of them.
    const double unit = size / 32.0;
    const QPointF centre(size / 2.0, size / 2.0);
    painter.setPen(QPen(QColor(40, 60, 110), 2 * unit));
    painter.setBrush(QColor(250, 210, 90));
    painter.drawEllipse(centre, 14 * unit, 14 * unit);
    painter.setPen(QPen(QColor(40, 60, 110), 1.2 * unit));
    for (int hour = 0; hour < 12; ++hour) {
        // Ticks are 30 degrees apart, clockwise from the top; the cosine is negated because screen
        // y grows downward.
        const double angle = hour * M_PI / 6;
        const QPointF direction(std::sin(angle), -std::cos(angle));
        painter.drawLine(centre + direction * 11 * unit, centre + direction * 13 * unit);
    }
    painter.setPen(QPen(QColor(30, 30, 30), 2.2 * unit, Qt::SolidLine, Qt::RoundCap));
    // The hands are fixed: a long one straight up and a shorter one toward the lower right.
    painter.drawLine(centre, centre + QPointF(0, -9 * unit));
    painter.drawLine(centre, centre + QPointF(6 * unit, 3 * unit));
    painter.end();
    return QIcon(pixmap);
}

} // namespace horavox
