// The stage clear, sampled on the virtual clock: the bonus counted one life a second, the score
// one second after the last step, and the next stage 1.2 seconds after that; the clear caption of
// any stage within the window.
#include "game_fixture.h"
#include "game_probe.h"
#include "ui/game_font.h"

#include <QApplication>
#include <QtTest>

namespace {

struct Sample {
    // Milliseconds since the start the caller passes to sample(), not an absolute clock reading.
    uint64_t at;
    QString label1;
    QString label2;
    QString label5;
    // True only when both labels of the bonus are shown. isHidden() tells whether the label itself
    // was hidden, whatever the state of its parent window.
    bool bonusShown;
    QString gauge;
};

Sample sample(const GameFixture& fixture, uint64_t since) {
    const MainWindow& w = fixture.window;
    return {fixture.platform.Now() - since,
            w.Label1->text(),
            w.Label2->text(),
            w.Label5->text(),
            !w.Label4->isHidden() && !w.Label5->isHidden(),
            Gauge(w)};
}

QString describe(const Sample& s) {
    return QStringLiteral("at %1: '%2' score %3 bonus %4 %5 gauge %6")
        .arg(s.at)
        .arg(s.label1, s.label2, s.label5, s.bonusShown ? "shown" : "hidden", s.gauge);
}

// The gauge as Gauge() spells it, always seven letters with the living first: gaugeWith(5) gives
// "AAAAALL".
QString gaugeWith(int alive) {
    return QString(alive, 'A') + QString(7 - alive, 'L');
}

} // namespace

class StageClearTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void bonusCountsEveryLifeLeft_data();
    void bonusCountsEveryLifeLeft();
    void clearCaptionFitsTheWindow_data();
    void clearCaptionFitsTheWindow();
};

void StageClearTest::initTestCase() {
    // The captions are measured in the font the game shows them in.
    QApplication::setFont(GameFont());
}

void StageClearTest::bonusCountsEveryLifeLeft_data() {
    QTest::addColumn<int>("lives");
    QTest::newRow("seven lives left") << 7;
    QTest::newRow("one life left") << 1;
}

// Plans every sample before taking the last pair, because TakePair returns only once the whole
// clear has run on the virtual clock. The samples gather in `seen` meanwhile and are compared
// afterwards.
void StageClearTest::bonusCountsEveryLifeLeft() {
    QFETCH(int, lives);
    GameFixture fixture;
    UseMarkerIcons(fixture.window);
    MainForm& form = fixture.form;
    const int last = StartAndTakeAllPairsButOne(form, lives);
    // Taking a pair does not advance the clock, so the clear starts at this very moment.
    const uint64_t clear = fixture.platform.Now();

    // Each sample is taken one millisecond before and one after the moment it is due.
    QStringList seen;
    QStringList expected;
    // Schedules one sample and records the text it should produce. `seen` fills in the order of
    // time and `expected` in the order of calls, so the calls below must go forward in time.
    auto expect = [&](uint64_t at, const QString& label1, int score, int bonus, bool shown,
                      const QString& gauge) {
        fixture.platform.At(clear + at, [&, clear] { seen << describe(sample(fixture, clear)); });
        expected << describe(
            {at, label1, QString::number(score), QString::number(bonus), shown, gauge});
    };
    const QString clearing = "Stage1 Clear!!";
    expect(1, clearing, 80, 0, true, gaugeWith(lives));
    // Each step turns one life into 20 points of bonus. With seven lives, the sample at 999 ms
    // still has bonus 0 and seven lives, the one at 1001 ms has 20 and six.
    for (int k = 1; k <= lives; ++k) {
        const uint64_t step = 1000 * uint64_t(k);
        expect(step - 1, clearing, 80, 20 * (k - 1), true, gaugeWith(lives - k + 1));
        expect(step + 1, clearing, 80, 20 * k, true, gaugeWith(lives - k));
    }
    // One second after the last life: 8000 ms for seven lives, 2000 ms for one. The bonus then
    // moves into the score, 80 + 140 = 220 for seven lives, and its label returns to 0 but stays
    // shown.
    const uint64_t scored = 1000 * uint64_t(lives + 1);
    expect(scored - 1, clearing, 80, 20 * lives, true, gaugeWith(0));
    expect(scored + 1, clearing, 80 + 20 * lives, 0, true, gaugeWith(0));
    expect(scored + 1199, clearing, 80 + 20 * lives, 0, true, gaugeWith(0));

    TakePair(form, last);

    QCOMPARE(seen, expected);
    // The clear ends exactly on time, at 9200 ms for seven lives, with the next stage already set
    // up.
    QCOMPARE(describe(sample(fixture, clear)),
             describe({scored + 1200, "Stage2", QString::number(80 + 20 * lives), "0", false,
                       gaugeWith(7)}));
    // The new stage starts with seven lives even in the row that finished with one.
    QCOMPARE(form.Life, uint8_t(7));
    QCOMPARE(form.Stage, int16_t(2));
    QCOMPARE(form.PickState, uint8_t(0));
    for (int p = 0; p < kCards; ++p)
        QVERIFY(fixture.showsBack(p));
    // A click is accepted again, so the clear has left the game ready for play.
    HandleClick(form, 4);
    QVERIFY(fixture.showsFace(4));
}

void StageClearTest::clearCaptionFitsTheWindow_data() {
    QTest::addColumn<int>("stage");
    QTest::newRow("stage 1") << 1;
    QTest::newRow("stage 99") << 99;
    QTest::newRow("stage 100") << 100;
    QTest::newRow("stage 9999") << 9999;
    QTest::newRow("stage 32767, the last") << 32767;
}

void StageClearTest::clearCaptionFitsTheWindow() {
    // The whole caption lies in the client area, right of the board, its lines within its box.
    QFETCH(int, stage);
    GameFixture fixture;
    MainForm& form = fixture.form;
    const MainWindow& window = fixture.window;
    const int last = StartAndTakeAllPairsButOne(form, 7);
    // Set before the last pair is taken, so that the clear builds its caption from this number.
    // The largest row, 32767, is the greatest value an int16_t holds.
    form.Stage = int16_t(stage);
    QRect box;
    // The box is read while the clear is running, since the next stage replaces the caption. If
    // the text is wrong, the box stays null and the check of the client area fails too.
    fixture.platform.At(fixture.platform.Now() + 1, [&] {
        QCOMPARE(window.Label1->text(), QStringLiteral("Stage%1 Clear!!").arg(stage));
        box = window.Label1->geometry();
    });
    TakePair(form, last);

    const QString where =
        QStringLiteral("%1,%2 %3x%4").arg(box.x()).arg(box.y()).arg(box.width()).arg(box.height());
    QVERIFY2(window.centralWidget()->rect().contains(box), qPrintable(where));
    QVERIFY2(box.left() > window.CardImage[3]->geometry().right(), qPrintable(where));
    // With word wrap, boundingRect() returns a rectangle larger than the one given when the text
    // does not fit, which is what the last check detects.
    const QRect text =
        window.Label1->fontMetrics().boundingRect(QRect(QPoint(0, 0), box.size()), Qt::TextWordWrap,
                                                  QStringLiteral("Stage%1 Clear!!").arg(stage));
    QVERIFY2(QRect(QPoint(0, 0), box.size()).contains(text), qPrintable(where));
}

QTEST_MAIN(StageClearTest)
#include "test_stage_clear.moc"
