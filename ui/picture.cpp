#include "ui/picture.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>

namespace {

// Far above any picture the game needs; a file or a header that promises more is refused.
constexpr int kMaxSide = 4096;
constexpr qint64 kMaxFileSize = 64 << 20;

uint32_t le32(const QByteArray& data, int offset) {
    return qFromLittleEndian<uint32_t>(data.constData() + offset);
}

// Qt's reader fills the missing rows of a cut-off bitmap instead of failing, so the pixel data
// that the header announces must be in the file before it is decoded.
bool holdsAllPixels(const QByteArray& data) {
    constexpr int kCoreHeaderEnd = 26;
    if (data.size() < kCoreHeaderEnd || !data.startsWith("BM"))
        return false;
    const uint32_t pixelsAt = le32(data, 10);
    const uint32_t infoSize = le32(data, 14);
    int64_t width, height, bitCount;
    uint32_t compression = 0, imageSize = 0;
    if (infoSize == 12) {
        width = qFromLittleEndian<uint16_t>(data.constData() + 18);
        height = qFromLittleEndian<uint16_t>(data.constData() + 20);
        bitCount = qFromLittleEndian<uint16_t>(data.constData() + 24);
    } else {
        if (data.size() < 38)
            return false;
        width = qFromLittleEndian<int32_t>(data.constData() + 18);
        height = std::abs(int64_t(qFromLittleEndian<int32_t>(data.constData() + 22)));
        bitCount = qFromLittleEndian<uint16_t>(data.constData() + 28);
        compression = le32(data, 30);
        imageSize = le32(data, 34);
    }
    if (width < 1 || height < 1 || width > kMaxSide || height > kMaxSide)
        return false;
    const int64_t stride = (width * bitCount + 31) / 32 * 4;
    switch (compression) {
    case 0: // uncompressed
    case 3: // uncompressed with bit fields
        return int64_t(pixelsAt) + stride * height <= data.size();
    case 1: // run-length encoded, 8 or 4 bits
    case 2:
        return imageSize > 0 && int64_t(pixelsAt) + imageSize <= data.size();
    default:
        return false;
    }
}

} // namespace

Picture LoadPicture(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly) || file.size() > kMaxFileSize)
        return nullptr;
    QByteArray data = file.readAll();
    if (!holdsAllPixels(data))
        return nullptr;
    QBuffer buffer(&data);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return nullptr;
    return std::make_shared<const QImage>(std::move(image));
}
