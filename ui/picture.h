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
