#include "ui/image_control.h"

#include <QKeyEvent>
#include <QMouseEvent>
#include <QPainter>

ImageControl::ImageControl(QWidget* parent) : QWidget(parent) {}

void ImageControl::SetPicture(Picture picture) {
    if (picture == picture_)
        return;
    picture_ = std::move(picture);
    update();
    emit PictureChanged();
}

void ImageControl::paintEvent(QPaintEvent*) {
    if (!picture_)
        return;
    QPainter painter(this);
    painter.setRenderHint(QPainter::SmoothPixmapTransform);
    picture_->Draw(painter, rect());
}

void ImageControl::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::LeftButton && rect().contains(event->position().toPoint()))
        emit Click();
}

void ImageControl::keyPressEvent(QKeyEvent* event) {
    const int key = event->key();
    const bool pressKey = key == Qt::Key_Space || key == Qt::Key_Return || key == Qt::Key_Enter;
    if (!pressKey || (event->modifiers() & ~Qt::KeypadModifier) != Qt::NoModifier) {
        event->ignore(); // other keys are for the parent, as the board's arrows
        return;
    }
    // A key held down clicks once: its repeats are taken and dropped.
    if (!event->isAutoRepeat())
        emit Click();
}
