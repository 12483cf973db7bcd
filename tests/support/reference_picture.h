// The pictures as the program read and drew them before it kept only what a control draws: the
// whole bitmap decoded by Qt's reader (a run-length one first written out uncompressed), and a
// card drawn by stretching all of it. Tests and the fuzzer measure the loader against it.
#pragma once

#include <QColor>
#include <QImage>
#include <functional>

class QPainter;

// The whole picture of a bitmap file's bytes; a null image for a file that was refused.
QImage ReferencePicture(const QByteArray& file);

// What a control of `shown` pixels at `scale` shows over `ground` when `draw` paints into it, as
// the control paints: smoothly, at that device-pixel ratio.
QImage ShownAt(QSize shown, qreal scale, QColor ground,
               const std::function<void(QPainter&, const QRect&)>& draw);

// How far two images of one size lie apart, channel by channel.
struct Difference {
    int most = 0;    // of any channel of any pixel, out of 255
    double mean = 0; // over the channels of every pixel
};
Difference DifferenceOf(const QImage& a, const QImage& b);
