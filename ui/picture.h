// Picture objects: a bitmap read once from a file and shared, never copied, by every control
// that shows it.
#pragma once

#include <QImage>
#include <QString>
#include <memory>

using Picture = std::shared_ptr<const QImage>;

// Reads a Windows bitmap file: only a regular file, opened without waiting and read up to a bound.
// Returns null when the file is missing, unreadable, anything but a regular file, not a BMP,
// damaged or larger than the bound.
Picture LoadPicture(const QString& path);

// The picture a bitmap file's bytes hold, every pixel defined; null as for LoadPicture.
Picture DecodePicture(const QByteArray& data);

// The bitmap in the form that DecodePicture gives Qt's reader, which then writes every pixel: a
// run-length one as an uncompressed copy, its skipped pixels at palette index 0; an uncompressed
// one as it is, once every row is known to be in the file. Empty for a bitmap that is damaged, of
// an unknown kind or too large.
QByteArray PlainBitmap(const QByteArray& data);
