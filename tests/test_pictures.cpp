// The bitmaps the picture loader reads: each kind it accepts gives the pixels the file holds, and
// a run-length bitmap whose runs leave pixels out gives palette index 0 for them.
#include "ui/picture.h"

#include <QtEndian>
#include <QtTest>

namespace {

using Rows = QList<QList<QRgb>>; // the picture's pixels, top row first

constexpr QRgb kRed = 0xffff0000, kGreen = 0xff00ff00, kBlue = 0xff0000ff;
constexpr QRgb kBlack = 0xff000000, kWhite = 0xffffffff, kGrey = 0xff808080;
constexpr QRgb kNavy = 0xff102030; // palette entry 0 where it must not pass for black

struct Bitmap {
    uint32_t infoSize = 40; // 12 for the OS/2 header
    int32_t width = 1;
    int32_t height = 1; // negative for rows from the top down
    uint16_t bitCount = 24;
    uint32_t compression = 0;
    QList<QRgb> palette;   // written as it stands; the header says how many entries
    QList<uint32_t> masks; // the bit fields that follow a 40-byte header
    QByteArray pixels;     // as they stand in the file, rows padded by the row
};

template <typename T> void put(QByteArray& out, T value) {
    const T little = qToLittleEndian(value);
    out.append(reinterpret_cast<const char*>(&little), sizeof little);
}

QByteArray fileOf(const Bitmap& b) {
    QByteArray info;
    if (b.infoSize == 12) {
        put(info, uint32_t(12));
        put(info, uint16_t(b.width));
        put(info, uint16_t(b.height));
        put(info, uint16_t(1));
        put(info, b.bitCount);
    } else {
        put(info, b.infoSize);
        put(info, b.width);
        put(info, b.height);
        put(info, uint16_t(1));
        put(info, b.bitCount);
        put(info, b.compression);
        put(info, uint32_t(b.pixels.size()));
        put(info, int32_t(2835));
        put(info, int32_t(2835));
        put(info, uint32_t(b.palette.size()));
        put(info, uint32_t(0));
        for (uint32_t mask : b.masks)
            put(info, mask);
    }
    for (QRgb colour : b.palette) {
        info.append(char(qBlue(colour))).append(char(qGreen(colour))).append(char(qRed(colour)));
        if (b.infoSize != 12)
            info.append('\0');
    }
    QByteArray file("BM");
    put(file, uint32_t(14 + info.size() + b.pixels.size()));
    put(file, uint32_t(0));
    put(file, uint32_t(14 + info.size()));
    return file + info + b.pixels;
}

Rows pixelsOf(const QImage& image) {
    Rows rows;
    for (int y = 0; y < image.height(); ++y) {
        rows.append(QList<QRgb>());
        for (int x = 0; x < image.width(); ++x)
            rows.last().append(image.pixel(x, y));
    }
    return rows;
}

} // namespace

class PicturesTest : public QObject {
    Q_OBJECT
private slots:
    void bitmapKindsLoad_data();
    void bitmapKindsLoad();
    void pixelsLeftOutByRunsTakePaletteIndexZero();
    void sizeIsBoundByBytesAlone_data();
    void sizeIsBoundByBytesAlone();
};

void PicturesTest::bitmapKindsLoad_data() {
    QTest::addColumn<QByteArray>("file");
    QTest::addColumn<Rows>("expected");
    const auto hex = [](const char* text) { return QByteArray::fromHex(text); };

    Bitmap b;
    b.width = 3, b.height = 2, b.bitCount = 1, b.palette = {kBlack, kWhite};
    b.pixels = hex("a0000000"
                   "40000000"); // bottom row 1 0 1, top row 0 1 0
    QTest::newRow("1 bit") << fileOf(b) << Rows{{kBlack, kWhite, kBlack}, {kWhite, kBlack, kWhite}};

    b = {};
    b.width = 3, b.height = 1, b.bitCount = 4, b.palette = {kRed, kGreen, kBlue};
    b.pixels = hex("01200000");
    QTest::newRow("4 bits") << fileOf(b) << Rows{{kRed, kGreen, kBlue}};

    b = {};
    b.width = 2, b.height = 2, b.bitCount = 8, b.palette = {kRed, kGreen, kBlue, kGrey};
    b.pixels = hex("00010000"
                   "02030000");
    QTest::newRow("8 bits") << fileOf(b) << Rows{{kBlue, kGrey}, {kRed, kGreen}};

    // Five-bit channels widen by a shift: 31 becomes 248.
    b = {};
    b.width = 2, b.height = 1, b.bitCount = 16, b.pixels = hex("007c1f00");
    QTest::newRow("16 bits, 5-5-5") << fileOf(b) << Rows{{qRgb(248, 0, 0), qRgb(0, 0, 248)}};

    b = {};
    b.width = 2, b.height = 1, b.bitCount = 16, b.compression = 3;
    b.masks = {0xf800, 0x07e0, 0x001f}, b.pixels = hex("00f8e007");
    QTest::newRow("16 bits, bit fields 5-6-5")
        << fileOf(b) << Rows{{qRgb(248, 0, 0), qRgb(0, 252, 0)}};

    b = {};
    b.pixels = hex("30201000");
    QTest::newRow("24 bits, one pixel wide and tall") << fileOf(b) << Rows{{0xff102030}};

    b = {};
    b.height = 2, b.bitCount = 32,
    b.pixels = hex("0000ff00"
                   "ff000000");
    QTest::newRow("32 bits, one pixel wide") << fileOf(b) << Rows{{kBlue}, {kRed}};

    b = {};
    b.width = 2, b.bitCount = 32, b.compression = 3;
    b.masks = {0x00ff0000, 0x0000ff00, 0x000000ff}, b.pixels = hex("00ff0000"
                                                                   "40404000");
    QTest::newRow("32 bits, bit fields, one pixel tall")
        << fileOf(b) << Rows{{kGreen, qRgb(64, 64, 64)}};

    b = {};
    b.height = -2, b.pixels = hex("0000ff00"
                                  "ff000000");
    QTest::newRow("24 bits, rows from the top down") << fileOf(b) << Rows{{kRed}, {kBlue}};

    b = {};
    b.infoSize = 12, b.width = 2, b.bitCount = 24,
    b.pixels = hex("ff0000"
                   "00ff00"
                   "0000");
    QTest::newRow("OS/2 header, 24 bits") << fileOf(b) << Rows{{kBlue, kGreen}};

    b = {};
    b.infoSize = 12, b.width = 2, b.bitCount = 1, b.palette = {kRed, kBlue};
    b.pixels = hex("40000000");
    QTest::newRow("OS/2 header, 1 bit") << fileOf(b) << Rows{{kRed, kBlue}};

    b = {};
    b.width = 3, b.height = 2, b.bitCount = 8, b.compression = 1, b.palette = {kRed, kGreen, kBlue};
    b.pixels = hex("0301"
                   "0000"
                   "0003 020102 00"
                   "0001"); // a run, then three as they stand
    QTest::newRow("run-length, 8 bits")
        << fileOf(b) << Rows{{kBlue, kGreen, kBlue}, {kGreen, kGreen, kGreen}};

    b = {};
    b.width = 6, b.height = 1, b.bitCount = 4, b.compression = 2, b.palette = {kRed, kGreen, kBlue};
    b.pixels = hex("0312"
                   "0003 2010"
                   "0001"); // alternating nibbles, then three as they stand
    QTest::newRow("run-length, 4 bits")
        << fileOf(b) << Rows{{kGreen, kBlue, kGreen, kBlue, kRed, kGreen}};
}

void PicturesTest::bitmapKindsLoad() {
    QFETCH(QByteArray, file);
    QFETCH(Rows, expected);
    const Picture picture = DecodePicture(file);
    QVERIFY(picture);
    QCOMPARE(pixelsOf(*picture), expected);
}

void PicturesTest::pixelsLeftOutByRunsTakePaletteIndexZero() {
    // A move over a pixel, an early end of a line and an early end of the bitmap.
    Bitmap b;
    b.width = 3, b.height = 3, b.bitCount = 8, b.compression = 1, b.palette = {kNavy, kRed};
    b.pixels = QByteArray::fromHex("0002 0100 0101"
                                   "0000"
                                   "0101"
                                   "0001");
    Picture picture = DecodePicture(fileOf(b));
    QVERIFY(picture);
    QCOMPARE(pixelsOf(*picture),
             (Rows{{kNavy, kNavy, kNavy}, {kRed, kNavy, kNavy}, {kNavy, kRed, kNavy}}));

    // 123 x 147 pixels, one palette entry, and no runs at all: only the end of the bitmap.
    b = {};
    b.width = 123, b.height = 147, b.bitCount = 8, b.compression = 1, b.palette = {kNavy};
    b.pixels = QByteArray::fromHex("0001");
    const QByteArray file = fileOf(b);
    QCOMPARE(file.size(), 60);
    picture = DecodePicture(file);
    QVERIFY(picture);
    QCOMPARE(pixelsOf(*picture), Rows(147, QList<QRgb>(123, kNavy)));
}

void PicturesTest::sizeIsBoundByBytesAlone_data() {
    QTest::addColumn<int>("width");
    QTest::addColumn<int>("height");
    QTest::addColumn<bool>("loads");
    QTest::newRow("4097 x 2") << 4097 << 2 << true;
    QTest::newRow("2 x 5000") << 2 << 5000 << true;
    QTest::newRow("4096 x 4096, the most the bound takes") << 4096 << 4096 << true;
    QTest::newRow("4096 x 4097") << 4096 << 4097 << false;
}

// The bound is on bytes, so it is checked on run-length files, whose few bytes may promise any
// size.
void PicturesTest::sizeIsBoundByBytesAlone() {
    QFETCH(int, width);
    QFETCH(int, height);
    QFETCH(bool, loads);
    Bitmap b;
    b.width = width, b.height = height, b.bitCount = 8, b.compression = 1,
    b.palette = {kNavy, kRed};
    b.pixels = QByteArray::fromHex("0101 0001");
    const Picture picture = DecodePicture(fileOf(b));
    QCOMPARE(bool(picture), loads);
    if (picture) {
        QCOMPARE(picture->size(), QSize(width, height));
        QCOMPARE(picture->pixel(0, height - 1), kRed);
        QCOMPARE(picture->pixel(width - 1, 0), kNavy);
    }
}

QTEST_MAIN(PicturesTest)
#include "test_pictures.moc"
