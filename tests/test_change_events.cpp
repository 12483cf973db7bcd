// What the window makes of a change to what it shows: a card given the picture it already shows
// is no change to report, a life slot is painted as soon as it is drawn, and a card is turned
// only by a press that is released on it, as any button is.
#include "card_inputs.h"
#include "game_probe.h"

#include <QtTest>

namespace {

// Counts the paint events of a widget.
class PaintCounter : public QObject {
public:
    explicit PaintCounter(QWidget* widget) { widget->installEventFilter(this); }
    int paints = 0;

protected:
    bool eventFilter(QObject*, QEvent* event) override {
        if (event->type() == QEvent::Paint)
            ++paints;
        return false;
    }
};

// What the program's next pump of events delivers: the report of a change to what the window
// shows.
void pump() {
    QCoreApplication::sendPostedEvents();
}

} // namespace

class ChangeEventsTest : public QObject {
    Q_OBJECT
private slots:
    void showingTheSamePictureIsNoChange();
    void aDrawnLifeSlotIsPaintedAtOnce();
    void aPressReleasedOffTheCardTurnsNothing_data();
    void aPressReleasedOffTheCardTurnsNothing();
};

void ChangeEventsTest::showingTheSamePictureIsNoChange() {
    GameFixture fixture;
    MainWindow& window = fixture.window;
    window.ShowCard(3, kBackPicture);
    pump();
    QSignalSpy changes(&window, &MainWindow::DisplayChanged);
    window.ShowCard(3, kBackPicture);
    pump();
    QCOMPARE(changes.size(), 0);
    window.ShowCard(3, 0);
    pump();
    QCOMPARE(changes.size(), 1);
}

void ChangeEventsTest::aDrawnLifeSlotIsPaintedAtOnce() {
    // The heart a mismatch takes is on the screen when the turn ends, before any further pump.
    GameFixture fixture;
    MainForm& form = fixture.form;
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    form.mnuMenuItem_Click(kMenuStart);
    QCoreApplication::processEvents();
    PaintCounter lastSlot(fixture.window.LifePicture[kLivesPerStage - 1]);
    PlayMismatch(form);
    QCOMPARE(form.Life, uint8_t(kLivesPerStage - 1));
    QVERIFY(lastSlot.paints >= 1);
}

void ChangeEventsTest::aPressReleasedOffTheCardTurnsNothing_data() {
    QTest::addColumn<QPoint>("offset");
    QTest::newRow("released on the felt beside the card") << QPoint(30, 0);
    QTest::newRow("released on the next card") << QPoint(56, 0);
    QTest::newRow("released on the card it was pressed on") << QPoint(0, 0);
}

void ChangeEventsTest::aPressReleasedOffTheCardTurnsNothing() {
    QFETCH(QPoint, offset);
    Board board;
    QVERIFY(board.active);
    board.form.mnuMenuItem_Click(kMenuStart);
    ImageControl* const card = board.window.CardImage[5];
    const QPoint pressed = card->mapTo(&board.window, card->rect().center());
    QWindow* const window = board.window.windowHandle();
    QTest::mousePress(window, Qt::LeftButton, {}, pressed);
    QTest::mouseRelease(window, Qt::LeftButton, {}, pressed + offset);
    const bool releasedOnIt = offset.isNull();
    QCOMPARE(board.showsFace(5), releasedOnIt);
    QVERIFY(board.showsBack(6));
    QCOMPARE(board.form.PickState, releasedOnIt ? kFirstCardUp : kNoCardUp);
}

QTEST_MAIN(ChangeEventsTest)
#include "test_change_events.moc"
