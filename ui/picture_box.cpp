#include "ui/picture_box.h"

#include <QPainter>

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
    // Scaled without smoothing, so that on a high-DPI screen every pixel stays a sharp square.
    painter.drawImage(QRect(QPoint(0, 0), image_.size()), image_);
}
