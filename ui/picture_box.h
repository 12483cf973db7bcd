// A picture box with persistent drawing: what is drawn on it lives in a memory image of its own
// (its device context), from which the box repaints itself.
#pragma once

#include <QImage>
#include <QWidget>

class PictureBox : public QWidget {
    Q_OBJECT
public:
    // A box at `geometry` whose memory image starts blank in `backColor`.
    PictureBox(QWidget* parent, const QRect& geometry, QColor backColor);

    // The memory image that drawing goes to, one pixel per device-independent pixel.
    QImage& hDC() { return image_; }
    const QImage& hDC() const { return image_; }

    // Clears the memory image to the background colour.
    void Cls();
    // Takes a picture into the memory image and sizes the box to it.
    void SetPicture(const QImage& picture);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QColor backColor_;
    QImage image_;
};
