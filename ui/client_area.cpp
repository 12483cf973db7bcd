#include "ui/client_area.h"

#include <QPainter>
#include <QPainterPath>

namespace {

// Light gold, which stands out from the dark felt; the cards are 15 px apart side by side and 7 px
// above one another, so 1 px of felt and 2 px of ring fit beside every card.
const QColor kRingColor(0xff, 0xd4, 0x47);
constexpr int kRingClearance = 1;
constexpr int kRingWidth = 2;

} // namespace

ClientArea::ClientArea(QWidget* parent) : QWidget(parent) {}

void ClientArea::SetFocusRing(const QRect& card) {
    const int reach = kRingClearance + kRingWidth;
    const QRect ring = card.isEmpty() ? QRect() : card.adjusted(-reach, -reach, reach, reach);
    if (ring == ring_)
        return;
    update(ring_);
    ring_ = ring;
    update(ring_);
}

void ClientArea::paintEvent(QPaintEvent*) {
    if (ring_.isEmpty())
        return;
    QPainterPath frame;
    frame.setFillRule(Qt::OddEvenFill);
    frame.addRect(ring_);
    frame.addRect(ring_.adjusted(kRingWidth, kRingWidth, -kRingWidth, -kRingWidth));
    QPainter painter(this);
    painter.fillPath(frame, kRingColor);
}
