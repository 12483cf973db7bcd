// Where a key moves the focus on the board: an arrow moves it one card, one that points off the
// board leaves it on its card, no key leads to a place that is not on the board, and only the
// arrows, Home and End, alone or from the keypad, and Ctrl with Home or End are board keys.
#include "game/board_shape.h"
#include "ui/board_keys.h"

#include <QtTest>

// Calls CardAfterKey directly, with no window, and tells its two kinds of "no move" apart: the
// same position for an arrow at the edge, -1 for a key that is no board key. Qt Test runs each
// slot once for every row of the _data slot named after it.
class BoardKeysTest : public QObject {
    Q_OBJECT
private slots:
    void keysThatPointOffTheBoardStay_data();
    void keysThatPointOffTheBoardStay();
    void arrowsMoveOneCardFromEveryOtherPlace_data();
    void arrowsMoveOneCardFromEveryOtherPlace();
    void noKeyLeavesTheBoard();
    void otherModifiersAreNoBoardKeys_data();
    void otherModifiersAreNoBoardKeys();
};

// Places count row by row, four to a row, from 0 at the top left, so the left column is the
// multiples of four and the right column is three more.
void BoardKeysTest::keysThatPointOffTheBoardStay_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<QList<int>>("edge");
    QTest::newRow("Up on the top row") << int(Qt::Key_Up) << QList<int>{0, 1, 2, 3};
    QTest::newRow("Down on the bottom row") << int(Qt::Key_Down) << QList<int>{12, 13, 14, 15};
    QTest::newRow("Left on the left column") << int(Qt::Key_Left) << QList<int>{0, 4, 8, 12};
    QTest::newRow("Right on the right column") << int(Qt::Key_Right) << QList<int>{3, 7, 11, 15};
}

// The result must be the position itself, not -1: an arrow at the edge still counts as a board
// key. The keypad's arrows must give the same.
void BoardKeysTest::keysThatPointOffTheBoardStay() {
    QFETCH(int, key);
    QFETCH(QList<int>, edge);
    for (const int position : edge) {
        QCOMPARE(CardAfterKey(position, key, Qt::NoModifier), position);
        QCOMPARE(CardAfterKey(position, key, Qt::KeypadModifier), position);
    }
}

// The edge lists match those of the test above, so together the two cover every place for each
// arrow. Place 3 is an edge for Right because a plain step of 1 would give 4, the start of the
// next row.
void BoardKeysTest::arrowsMoveOneCardFromEveryOtherPlace_data() {
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("step");
    QTest::addColumn<QList<int>>("edge");
    QTest::newRow("Up") << int(Qt::Key_Up) << -4 << QList<int>{0, 1, 2, 3};
    QTest::newRow("Down") << int(Qt::Key_Down) << 4 << QList<int>{12, 13, 14, 15};
    QTest::newRow("Left") << int(Qt::Key_Left) << -1 << QList<int>{0, 4, 8, 12};
    QTest::newRow("Right") << int(Qt::Key_Right) << 1 << QList<int>{3, 7, 11, 15};
}

void BoardKeysTest::arrowsMoveOneCardFromEveryOtherPlace() {
    QFETCH(int, key);
    QFETCH(int, step);
    QFETCH(QList<int>, edge);
    // From place 5, Up must give 1, Down 9, Left 4 and Right 6.
    for (int position = 0; position < kCards; ++position)
        if (!edge.contains(position))
            QCOMPARE(CardAfterKey(position, key, Qt::NoModifier), position + step);
}

void BoardKeysTest::noKeyLeavesTheBoard() {
    const int keys[] = {Qt::Key_Up,    Qt::Key_Down, Qt::Key_Left,
                        Qt::Key_Right, Qt::Key_Home, Qt::Key_End};
    const Qt::KeyboardModifiers modifiers[] = {Qt::NoModifier, Qt::KeypadModifier,
                                               Qt::ControlModifier};
    for (int position = 0; position < kCards; ++position)
        for (const int key : keys)
            for (const Qt::KeyboardModifiers held : modifiers) {
                const int to = CardAfterKey(position, key, held);
                // -1 is allowed because some of these pairs are no board keys, such as Ctrl with
                // Up.
                QVERIFY2(to >= -1 && to < kCards,
                         qPrintable(QString("%1 from %2 gives %3").arg(key).arg(position).arg(to)));
            }
}

void BoardKeysTest::otherModifiersAreNoBoardKeys_data() {
    QTest::addColumn<int>("key");
    // The flags travel through the table as an int and become Qt::KeyboardModifiers again in the
    // test.
    QTest::addColumn<int>("modifiers");
    QTest::newRow("Shift+Home") << int(Qt::Key_Home) << int(Qt::ShiftModifier);
    QTest::newRow("Alt+End") << int(Qt::Key_End) << int(Qt::AltModifier);
    QTest::newRow("Ctrl+Shift+Home")
        << int(Qt::Key_Home) << int(Qt::ControlModifier | Qt::ShiftModifier);
    // Ctrl is held with Home or End only, so it makes an arrow no board key.
    QTest::newRow("Ctrl+Up") << int(Qt::Key_Up) << int(Qt::ControlModifier);
    QTest::newRow("Meta+Left") << int(Qt::Key_Left) << int(Qt::MetaModifier);
    QTest::newRow("Ctrl+Space") << int(Qt::Key_Space) << int(Qt::ControlModifier);
    QTest::newRow("Page Down") << int(Qt::Key_PageDown) << int(Qt::NoModifier);
}

void BoardKeysTest::otherModifiersAreNoBoardKeys() {
    QFETCH(int, key);
    QFETCH(int, modifiers);
    for (int position = 0; position < kCards; ++position)
        QCOMPARE(CardAfterKey(position, key, Qt::KeyboardModifiers(modifiers)), -1);
}

QTEST_GUILESS_MAIN(BoardKeysTest)
#include "test_board_keys.moc"
