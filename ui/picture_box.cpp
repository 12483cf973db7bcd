#include "ui/picture_box.h"

#include <QPainter>
#include <algorithm>
#include <cmath>

PictureBox::PictureBox(QWidget* parent, const QRect& geometry, QColor backColor)
    : QWidget(parent), backColor_(backColor), image_(geometry.size(), QImage::Format_RGB32) {
    setGeometry(geometry);
    image_.fill(backColor_);
}

void PictureBox::Cls() {
    image_.fill(backColor_);
    update();
}

void PictureBox::SetPicture(const QImage& picture) {
    image_ = picture.convertToFormat(QImage::Format_RGB32);
    resize(image_.size());
    update();
}

void PictureBox::paintEvent(QPaintEvent*) {
    QPainter painter(this);
    painter.fillRect(rect(), backColor_);
    // Every pixel of the memory image becomes a square of whole screen pixels, unsmoothed, so
    // that on a high-DPI screen it stays a sharp square: at the largest whole scale that keeps the
    // image within the box, centred in it. A fractional scale would give the pixels uneven sizes.
    const qreal ratio = devicePixelRatioF();
    const int whole = std::max(1, int(std::floor(ratio + 1e-6)));
    QImage shown = image_.scaled(image_.size() * whole);
    shown.setDevicePixelRatio(ratio);
    const QPointF origin = painter.deviceTransform().map(QPointF(0, 0));
    const QSizeF room = QSizeF(size()) * ratio - QSizeF(shown.size());
    const QPointF corner(std::round(origin.x() + room.width() / 2),
                         std::round(origin.y() + room.height() / 2));
    painter.drawImage((corner - origin) / ratio, shown);
}
