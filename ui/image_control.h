// An image control: shows an assigned picture, stretched to the control's size, and reports
// clicks.
#pragma once

#include "ui/picture.h"

#include <QWidget>

class ImageControl : public QWidget {
    Q_OBJECT
public:
    explicit ImageControl(QWidget* parent);

    const Picture& picture() const { return picture_; }
    void SetPicture(Picture picture);

signals:
    void Click();
    // The control shows another picture.
    void PictureChanged();

protected:
    void paintEvent(QPaintEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;

private:
    Picture picture_;
};
