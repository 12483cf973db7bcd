// Picture objects: a bitmap read once from a file and shared, never copied, by every control
// that shows it.
#pragma once

#include <QImage>
#include <QString>
#include <memory>

using Picture = std::shared_ptr<const QImage>;

// Reads a Windows bitmap. Returns null when the file is missing, unreadable, not a BMP, damaged
// or implausibly large.
Picture LoadPicture(const QString& path);
