#include "ui/picture.h"

#include "ui/platform/bounded_read.h"

#include <QBuffer>
#include <QFile>
#include <QImageReader>
#include <QtEndian>
#include <algorithm>
#include <sys/stat.h>

namespace {

// A picture's file and its pixels, as the program draws them at four bytes a pixel, each stay
// within this bound; a 4096 x 4096 picture fits.
constexpr qint64 kMaxPictureBytes = 64 << 20;

enum Compression : uint32_t { kPlain = 0, kRunLength8 = 1, kRunLength4 = 2, kBitFields = 3 };

struct BitmapHeader {
    uint32_t pixelsAt = 0;
    uint32_t infoSize = 0;
    int64_t width = 0;
    int64_t height = 0; // negative for rows stored from the top down
    int64_t bitCount = 0;
    uint32_t compression = kPlain;
    uint32_t imageSize = 0;
    uint32_t colours = 0; // the palette entries the file says it holds; 0 for all
    int64_t rows() const { return height < 0 ? -height : height; }
    int64_t stride() const { return (width * bitCount + 31) / 32 * 4; }
};

uint32_t le32(const QByteArray& data, int offset) {
    return qFromLittleEndian<uint32_t>(data.constData() + offset);
}

uint16_t le16(const QByteArray& data, int offset) {
    return qFromLittleEndian<uint16_t>(data.constData() + offset);
}

bool readHeader(const QByteArray& data, BitmapHeader& header) {
    constexpr int kCoreHeaderEnd = 26;
    if (data.size() < kCoreHeaderEnd || !data.startsWith("BM"))
        return false;
    header.pixelsAt = le32(data, 10);
    header.infoSize = le32(data, 14);
    if (header.infoSize == 12) {
        header.width = le16(data, 18);
        header.height = le16(data, 20);
        header.bitCount = le16(data, 24);
        return true;
    }
    if (data.size() < 50)
        return false;
    header.width = qFromLittleEndian<int32_t>(data.constData() + 18);
    header.height = qFromLittleEndian<int32_t>(data.constData() + 22);
    header.bitCount = le16(data, 28);
    header.compression = le32(data, 30);
    header.imageSize = le32(data, 34);
    header.colours = le32(data, 46);
    return true;
}

// Where the decoder reads the pixels from at the latest when the file says they start earlier:
// after the headers, the masks of a bit-field bitmap and the palette.
int64_t headersEnd(const BitmapHeader& header) {
    int64_t end = 14 + int64_t(header.infoSize);
    if (header.infoSize == 40 && header.compression == kBitFields)
        end += 12;
    if (header.bitCount <= 8) {
        const int64_t entries = header.colours ? header.colours : int64_t(1) << header.bitCount;
        end += entries * (header.infoSize == 12 ? 3 : 4);
    }
    return end;
}

bool plausible(const BitmapHeader& header) {
    if (header.width < 1 || header.rows() < 1 || header.bitCount < 1 || header.bitCount > 32)
        return false;
    constexpr int64_t kMaxPixels = kMaxPictureBytes / 4;
    return header.width <= kMaxPixels && header.rows() <= kMaxPixels &&
           header.width * header.rows() <= kMaxPixels;
}

// The pixels of a run-length bitmap written out as the rows of an uncompressed one of the same
// bit count, in the file's row order. Pixels that the runs skip (a move, an early end of a line
// or of the bitmap) keep palette index 0; runs beyond the picture's edge are cut there, as
// encoders pad rows that way.
QByteArray expandRuns(const QByteArray& data, const BitmapHeader& header) {
    const bool nibbles = header.compression == kRunLength4;
    const int64_t width = header.width, rows = header.rows(), stride = header.stride();
    QByteArray expanded(qsizetype(stride * rows), '\0');
    uchar* const out = reinterpret_cast<uchar*>(expanded.data());
    const auto put = [&](int64_t x, int64_t y, uint8_t index) {
        uchar& byte = out[y * stride + (nibbles ? x / 2 : x)];
        if (!nibbles)
            byte = index;
        else if (x % 2 == 0)
            byte = uchar((byte & 0x0f) | (index << 4));
        else
            byte = uchar((byte & 0xf0) | (index & 0x0f));
    };
    const auto* in = reinterpret_cast<const uchar*>(data.constData());
    const int64_t size = data.size();
    int64_t at = header.pixelsAt, x = 0, y = 0;
    while (y < rows && at + 2 <= size) {
        const int count = in[at], code = in[at + 1];
        at += 2;
        if (count > 0) { // `count` pixels of one index, or of two alternating nibbles
            const int64_t shown = std::clamp<int64_t>(width - x, 0, count);
            for (int64_t i = 0; i < shown; ++i)
                put(x + i, y, nibbles ? (i % 2 ? code & 0x0f : code >> 4) : code);
            x += count;
        } else if (code == 0) { // end of line
            x = 0;
            ++y;
        } else if (code == 1) { // end of bitmap
            break;
        } else if (code == 2) { // move right and up
            if (at + 2 > size)
                break;
            x += in[at];
            y += in[at + 1];
            at += 2;
        } else { // `code` pixels as they stand, padded to a 16-bit boundary
            const int64_t bytes = nibbles ? (code + 1) / 2 : code;
            if (at + bytes > size)
                break;
            const int64_t shown = std::clamp<int64_t>(width - x, 0, code);
            for (int64_t i = 0; i < shown; ++i) {
                const uchar byte = in[at + (nibbles ? i / 2 : i)];
                put(x + i, y, nibbles ? (i % 2 ? byte & 0x0f : byte >> 4) : byte);
            }
            x += code;
            at += bytes + (bytes & 1);
        }
    }
    return expanded;
}

} // namespace

QByteArray PlainBitmap(const QByteArray& data) {
    BitmapHeader header;
    if (!readHeader(data, header) || !plausible(header))
        return {};
    switch (header.compression) {
    case kPlain:
    case kBitFields: {
        // Every row must be there, or the decoder leaves the rest unwritten.
        const int64_t from = std::max<int64_t>(header.pixelsAt, headersEnd(header));
        return from + header.stride() * header.rows() <= data.size() ? data : QByteArray();
    }
    case kRunLength8:
    case kRunLength4: {
        const bool kindMatches = header.bitCount == (header.compression == kRunLength8 ? 8 : 4);
        if (!kindMatches || header.imageSize == 0 || header.pixelsAt < headersEnd(header) ||
            int64_t(header.pixelsAt) + header.imageSize > data.size())
            return {};
        const QByteArray rows = expandRuns(data, header);
        QByteArray plain = data.left(qsizetype(header.pixelsAt)) + rows;
        qToLittleEndian<uint32_t>(uint32_t(plain.size()), plain.data() + 2);
        qToLittleEndian<uint32_t>(kPlain, plain.data() + 30);
        qToLittleEndian<uint32_t>(uint32_t(rows.size()), plain.data() + 34);
        return plain;
    }
    default:
        return {};
    }
}

Picture DecodePicture(const QByteArray& data) {
    QByteArray plain = PlainBitmap(data);
    if (plain.isEmpty())
        return nullptr;
    QBuffer buffer(&plain);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image;
    if (!reader.read(&image) || image.isNull())
        return nullptr;
    return std::make_shared<const QImage>(std::move(image));
}

Picture LoadPicture(const QString& path) {
    const BoundedRead file = ReadBounded(QFile::encodeName(path), kMaxPictureBytes, true);
    if (file.error != 0 || file.type != S_IFREG || file.bytes.size() > kMaxPictureBytes)
        return nullptr;
    return DecodePicture(file.bytes);
}
