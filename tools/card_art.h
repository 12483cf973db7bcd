// Shapes and colours shared by the game's bitmaps (make_pictures) and its icon (make_icon).
#pragma once

#include <QColor>
#include <QPainterPath>
#include <QPointF>
#include <QPolygonF>
#include <QRectF>

inline const QColor FaceColor(0xfb, 0xf8, 0xef);
inline const QColor FaceBorderColor(0x4a, 0x52, 0x5c);
inline const QColor BackColor(0x1b, 0x2a, 0x6b);
inline const QColor BackGoldColor(0xe0, 0xb8, 0x4c);

// A heart filling the box: two lobes meeting in a dip at the top, tip at the bottom.
QPainterPath heartPath(const QRectF& box);

QPainterPath polygonPath(const QPolygonF& polygon);

// Regular star with its first point straight up.
QPainterPath starPath(const QPointF& centre, qreal outer, qreal inner, int points);
