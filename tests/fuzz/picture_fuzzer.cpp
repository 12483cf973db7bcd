// The picture loader on any bytes, and what the game then does with a picture: a card draws it
// stretched, a picture box takes it and the gauge blits its top-left corner. Nothing may fault,
// and every pixel of an accepted picture must come from the file: decoded twice into memory
// filled with different bytes, it must come out the same.
#include "ui/bitblt.h"
#include "ui/image_control.h"
#include "ui/picture.h"
#include "ui/picture_box.h"

#include <QApplication>
#include <QBuffer>
#include <QImageReader>
#include <cstdlib>
#include <cstring>

namespace {

// Larger pictures are only decoded: drawing them would slow the search down for little gain.
constexpr qint64 kMaxDrawnPixels = 1 << 16;

// The picture Qt's reader makes of `plain` in an image of the right size first filled with
// `fill`; the reader writes into an image it is given when size and format match.
QImage decodeOver(const QByteArray& plain, uchar fill) {
    QByteArray bytes = plain;
    QBuffer buffer(&bytes);
    QImageReader reader(&buffer, "bmp");
    reader.setDecideFormatFromContent(false);
    QImage image(reader.size(), reader.imageFormat());
    if (!image.isNull())
        std::memset(image.bits(), fill, size_t(image.sizeInBytes()));
    if (!reader.read(&image))
        return {};
    return image;
}

bool samePixels(const QImage& a, const QImage& b) {
    if (a.size() != b.size() || a.format() != b.format())
        return false;
    for (int y = 0; y < a.height(); ++y)
        for (int x = 0; x < a.width(); ++x) {
            const bool indexed = a.depth() <= 8;
            if ((indexed ? a.pixelIndex(x, y) : int(a.pixel(x, y))) !=
                (indexed ? b.pixelIndex(x, y) : int(b.pixel(x, y))))
                return false;
        }
    return true;
}

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***) {
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static int argc = 1;
    static char name[] = "picture_fuzzer";
    static char* argv[] = {name, nullptr};
    new QApplication(argc, argv);
    return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
    const QByteArray file(reinterpret_cast<const char*>(data), qsizetype(size));
    const Picture picture = DecodePicture(file);
    if (!picture)
        return 0;
    if (picture->isNull())
        std::abort();
    if (qint64(picture->width()) * picture->height() > kMaxDrawnPixels)
        return 0;
    const QByteArray plain = PlainBitmap(file);
    if (!samePixels(decodeOver(plain, 0x00), decodeOver(plain, 0xff)))
        std::abort();

    ImageControl card(nullptr);
    card.resize(41, 49);
    card.SetPicture(picture);
    QImage shown(card.size(), QImage::Format_RGB32);
    card.render(&shown);

    PictureBox icon(nullptr, QRect(0, 0, 33, 33), Qt::white);
    icon.SetPicture(*picture);
    PictureBox slot(nullptr, QRect(0, 0, 25, 25), Qt::white);
    BitBlt(slot.hDC(), 0, 0, 20, 20, icon.hDC(), 0, 0, SRCPAINT);
    BitBlt(slot.hDC(), 0, 0, 20, 20, icon.hDC(), 0, 0, SRCAND);
    return 0;
}
