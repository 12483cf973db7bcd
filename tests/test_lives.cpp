// The lives gauge: how a slot is drawn from its mask and icon, a full gauge at Start, lives
// taken from the right, and the end of the game.
#include "game_fixture.h"
#include "game_probe.h"
#include "ui/felt.h"

#include <QtTest>
#include <functional>

namespace {

// A picture whose every pixel has its own colour, so a misplaced or scaled copy shows.
QImage pattern(int side, const std::function<QRgb(int, int)>& colourAt) {
    // The format has no alpha, so each pixel reads back fully opaque whatever alpha it was given.
    QImage image(side, side, QImage::Format_RGB32);
    for (int y = 0; y < side; ++y)
        for (int x = 0; x < side; ++x)
            image.setPixel(x, y, colourAt(x, y));
    return image;
}

QImage plain(int side, QRgb colour) {
    return pattern(side, [colour](int, int) { return colour; });
}

} // namespace

class LivesTest : public QObject {
    Q_OBJECT
private slots:
    void slotPixels_data();
    void slotPixels();
    void startDrawsAFullGauge();
    void mismatchesTakeLivesFromTheRight();
    void seventhMismatchEndsTheGame();
    void noLifeLeftTakesNone();
};

// State 0 is a life still held and state 1 a lost one. "pixel" is the one point of the slot a row
// looks at, and "inSquare" tells whether it lies in the 20 x 20 area the pictures cover.
void LivesTest::slotPixels_data() {
    QTest::addColumn<int>("state");
    QTest::addColumn<QImage>("mask");
    QTest::addColumn<QImage>("icon");
    QTest::addColumn<QPoint>("pixel");
    QTest::addColumn<bool>("inSquare");

    const QImage white = plain(20, qRgb(255, 255, 255));
    const QImage black = plain(20, qRgb(0, 0, 0));
    // The factors keep every channel within a byte: 19 * 12 = 228 at most here, and 200 + 19 * 2 =
    // 238 in the icon below.
    const QImage maskPattern = pattern(20, [](int x, int y) { return qRgb(x * 12, 0, y * 12); });
    const QImage iconPattern =
        pattern(20, [](int x, int y) { return qRgb(255 - x * 5, 200 + y * 2, 0xA5); });
    // White ORed with any background stays white, and white ANDed with the icon is the icon: the
    // pixel must be (10, 20, 200).
    QTest::newRow("a white mask lets the icon through")
        << 0 << white << plain(20, qRgb(10, 20, 200)) << QPoint(5, 5) << true;
    // Black leaves the background as it is in the OR, and the white icon leaves it as it is in the
    // AND.
    QTest::newRow("a black mask under a white icon keeps the background")
        << 1 << black << white << QPoint(7, 12) << true;
    // At (13, 4) the mask is (156, 0, 48) and the icon (190, 208, 165), so neither operation is
    // trivial and swapping them would show.
    QTest::newRow("mask and icon combine bit by bit")
        << 0 << maskPattern << iconPattern << QPoint(13, 4) << true;
    QTest::newRow("the lost icon comes from its own pictures")
        << 1 << maskPattern << iconPattern << QPoint(0, 19) << true;

    // Larger than the square on purpose: at (19, 19) they must be copied pixel for pixel, not
    // scaled down, and from 20 on they must be cut off.
    const QImage bigMask = pattern(33, [](int x, int y) { return qRgb(x * 7, y * 7, 0x30); });
    const QImage bigIcon = pattern(33, [](int x, int y) { return qRgb(0xF0, 250 - x * 7, y * 7); });
    QTest::newRow("large pictures: the square's last pixel")
        << 0 << bigMask << bigIcon << QPoint(19, 19) << true;
    QTest::newRow("large pictures: right of the square")
        << 0 << bigMask << bigIcon << QPoint(20, 3) << false;
    QTest::newRow("large pictures: below the square")
        << 1 << bigMask << bigIcon << QPoint(3, 20) << false;
    QTest::newRow("large pictures: the slot's corner")
        << 0 << bigMask << bigIcon << QPoint(24, 24) << false;
}

void LivesTest::slotPixels() {
    QFETCH(int, state);
    QFETCH(QImage, mask);
    QFETCH(QImage, icon);
    QFETCH(QPoint, pixel);
    QFETCH(bool, inSquare);
    GameFixture fixture;
    MainForm& form = fixture.form;
    MainWindow& window = fixture.window;
    window.MaskPicture[state]->SetPicture(mask);
    window.CharPicture[state]->SetPicture(icon);
    // The slot starts dirty: drawing must clear it first.
    const int slot = state == 0 ? 0 : 6;
    window.LifePicture[slot]->hDC().fill(qRgb(255, 0, 255));

    // Set by hand instead of through Start, so that just one drawing method runs. From 7 lives
    // LifeCheck takes one and draws the lost icon in slot 6, the rightmost; LifeInitialization
    // draws slot 0 among the others.
    form.Playing = 1;
    form.Life = 7;
    if (state == 0)
        form.LifeInitialization();
    else
        form.LifeCheck();

    const QRgb background = kFelt.rgb();
    // The mask is ORed onto the background first and the icon ANDed after it; outside the square
    // only the cleared felt may show.
    const QRgb expected =
        inSquare ? (background | mask.pixel(pixel)) & icon.pixel(pixel) : background;
    // Making a QColor from a QRgb drops the alpha, so only the three colour channels are compared.
    QCOMPARE(QColor(window.LifePicture[slot]->hDC().pixel(pixel)), QColor(expected));
}

void LivesTest::startDrawsAFullGauge() {
    GameFixture fixture;
    UseMarkerIcons(fixture.window);
    // Gauge gives one character for each slot from left to right: "." for a blank one, "A" for a
    // life and "L" for a lost one.
    QCOMPARE(Gauge(fixture.window), QString("......."));
    fixture.form.mnuMenuItem_Click(kMenuStart);
    QCOMPARE(Gauge(fixture.window), QString("AAAAAAA"));
    PlayMismatch(fixture.form);
    PlayMismatch(fixture.form);
    QCOMPARE(Gauge(fixture.window), QString("AAAAALL"));
    // Start in the middle of a game must give back the two lives just lost.
    fixture.form.mnuMenuItem_Click(kMenuStart);
    QCOMPARE(Gauge(fixture.window), QString("AAAAAAA"));
}

void LivesTest::mismatchesTakeLivesFromTheRight() {
    GameFixture fixture;
    UseMarkerIcons(fixture.window);
    MainForm& form = fixture.form;
    form.mnuMenuItem_Click(kMenuStart);
    // Stops at six, as the seventh mismatch ends the game. After two, for example, five lives are
    // left and the gauge reads "AAAAALL".
    for (int lost = 1; lost <= 6; ++lost) {
        PlayMismatch(form);
        QCOMPARE(form.Life, uint8_t(7 - lost));
        QCOMPARE(Gauge(fixture.window), QString(7 - lost, 'A') + QString(lost, 'L'));
        QCOMPARE(form.Playing, uint8_t(1));
        QCOMPARE(fixture.window.Label1->text(), QString("Stage1"));
    }
}

void LivesTest::seventhMismatchEndsTheGame() {
    GameFixture fixture;
    UseMarkerIcons(fixture.window);
    MainForm& form = fixture.form;
    form.mnuMenuItem_Click(kMenuStart);
    // Scores 10 first, so that the check of Label2 shows the score outliving the end of the game.
    TakePair(form, 0);
    for (int mismatch = 0; mismatch < 7; ++mismatch)
        PlayMismatch(form);

    QCOMPARE(form.Life, uint8_t(0));
    QCOMPARE(form.Playing, uint8_t(0));
    QCOMPARE(form.PickState, uint8_t(0));
    QCOMPARE(Gauge(fixture.window), QString("LLLLLLL"));
    QCOMPARE(fixture.window.Label1->text(), QString("GameOver"));
    QCOMPARE(fixture.window.Label2->text(), QString("10"));
    // At game over every card lies face up, not just the pair that was taken.
    for (int p = 0; p < kCards; ++p)
        QVERIFY2(fixture.showsFace(p), qPrintable(QString("position %1").arg(p)));
}

void LivesTest::noLifeLeftTakesNone() {
    GameFixture fixture;
    UseMarkerIcons(fixture.window);
    MainForm& form = fixture.form;
    form.mnuMenuItem_Click(kMenuStart);
    // Emptied behind the gauge's back, which still shows seven lives. Life is an unsigned byte, so
    // taking one more would wrap round to 255.
    form.Life = 0;
    const QString before = Describe(fixture);
    form.LifeCheck();
    QCOMPARE(Describe(fixture), before);
    // The gauge is not redrawn and the caption stays, so LifeCheck neither draws nor ends the game
    // when there is nothing to take.
    QCOMPARE(Gauge(fixture.window), QString("AAAAAAA"));
    QCOMPARE(fixture.window.Label1->text(), QString("Stage1"));
}

QTEST_MAIN(LivesTest)
#include "test_lives.moc"
