/*
 * Builds closed outlines as painter paths, which callers fill and stroke themselves. The heart
 * scales curve points given as fractions of its box, while the star gathers its corners into a
 * polygon and has polygonPath close it.
 */
#include "card_art.h"

#include <QtMath>

QPainterPath heartPath(const QRectF& box) {
    auto at = [&box](qreal x, qreal y) {
        return QPointF(box.left() + x * box.width(), box.top() + y * box.height());
    };
    QPainterPath path(at(0.5, 0.24));
    path.cubicTo(at(0.38, 0.0), at(0.0, 0.0), at(0.0, 0.32));
    path.cubicTo(at(0.0, 0.58), at(0.3, 0.76), at(0.5, 1.0));
    path.cubicTo(at(0.7, 0.76), at(1.0, 0.58), at(1.0, 0.32));
    path.cubicTo(at(1.0, 0.0), at(0.62, 0.0), at(0.5, 0.24));
    path.closeSubpath();
    return path;
}

QPainterPath polygonPath(const QPolygonF& polygon) {
    QPainterPath path;
    path.addPolygon(polygon);
    path.closeSubpath();
    return path;
}

QPainterPath starPath(const QPointF& centre, qreal outer, qreal inner, int points) {
    QPolygonF polygon;
    for (int i = 0; i < 2 * points; ++i) {
        const qreal radius = i % 2 == 0 ? outer : inner;
        // Starts at -90 degrees, which is up because y grows downward. Four points give eight
        // corners, 45 degrees apart.
        const qreal angle = -M_PI / 2 + i * M_PI / points;
        polygon << centre + QPointF(radius * qCos(angle), radius * qSin(angle));
    }
    return polygonPath(polygon);
}
