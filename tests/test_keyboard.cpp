// Playing by keyboard: the arrows move the focus over the board, Space and Return turn the focused
// card exactly as a click does, in every state of a game and inside every wait, and the menu
// opens, chooses and closes by keys and gives the focus back to the board.
#include "card_inputs.h"
#include "game_probe.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>

namespace {

Qt::Key keyNamed(const QString& name) {
    return Qt::Key(QKeySequence(name)[0].key());
}

Qt::KeyboardModifiers modifiersOf(const QString& name) {
    return name == "Alt" ? Qt::AltModifier : Qt::NoModifier;
}

// Types a key where the desktop sends it: to an open menu, which holds the keyboard, or else to
// the widget with the focus.
void type(const QString& name) {
    QWidget* const popup = QApplication::activePopupWidget();
    QTest::keyClick(popup ? popup : QApplication::focusWidget(), keyNamed(name), modifiersOf(name));
}

} // namespace

class KeyboardTest : public QObject {
    Q_OBJECT
private slots:
    void keysMoveTheFocus_data();
    void keysMoveTheFocus();
    void pressKeysAreClicks_data();
    void pressKeysAreClicks();
    void menuByKeyboard_data();
    void menuByKeyboard();
};

void KeyboardTest::keysMoveTheFocus_data() {
    QTest::addColumn<int>("from");
    QTest::addColumn<int>("key");
    QTest::addColumn<int>("modifiers");
    QTest::addColumn<int>("to");
    const int none = Qt::NoModifier;
    const int ctrl = Qt::ControlModifier;
    QTest::newRow("Right in a row") << 5 << int(Qt::Key_Right) << none << 6;
    QTest::newRow("Right stops at the right edge") << 7 << int(Qt::Key_Right) << none << 7;
    QTest::newRow("Left in a row") << 6 << int(Qt::Key_Left) << none << 5;
    QTest::newRow("Left stops at the left edge") << 8 << int(Qt::Key_Left) << none << 8;
    QTest::newRow("Up a row") << 9 << int(Qt::Key_Up) << none << 5;
    QTest::newRow("Up stops at the top edge") << 2 << int(Qt::Key_Up) << none << 2;
    QTest::newRow("Down a row") << 5 << int(Qt::Key_Down) << none << 9;
    QTest::newRow("Down stops at the bottom edge") << 13 << int(Qt::Key_Down) << none << 13;
    QTest::newRow("the keypad's arrows") << 10 << int(Qt::Key_Up) << int(Qt::KeypadModifier) << 6;
    QTest::newRow("Home: first card of the row") << 10 << int(Qt::Key_Home) << none << 8;
    QTest::newRow("End: last card of the row") << 9 << int(Qt::Key_End) << none << 11;
    QTest::newRow("Ctrl+Home: top-left card") << 10 << int(Qt::Key_Home) << ctrl << 0;
    QTest::newRow("Ctrl+End: bottom-right card") << 5 << int(Qt::Key_End) << ctrl << 15;
    QTest::newRow("Tab stays on the board") << 6 << int(Qt::Key_Tab) << none << 6;
    QTest::newRow("Shift+Tab stays on the board")
        << 6 << int(Qt::Key_Backtab) << int(Qt::ShiftModifier) << 6;
    QTest::newRow("Ctrl+Right is no board key") << 5 << int(Qt::Key_Right) << ctrl << 5;
}

void KeyboardTest::keysMoveTheFocus() {
    QFETCH(int, from);
    QFETCH(int, key);
    QFETCH(int, modifiers);
    QFETCH(int, to);
    Board board;
    QVERIFY(board.active);
    QCOMPARE(board.focusedCard(), 0); // the top-left card has the focus from the start
    board.window.CardImage[from]->setFocus();
    QCOMPARE(board.focusedCard(), from);

    QTest::keyClick(QApplication::focusWidget(), Qt::Key(key), Qt::KeyboardModifiers(modifiers));

    QCOMPARE(board.focusedCard(), to);
}

void KeyboardTest::pressKeysAreClicks_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<int>("key");
    QTest::addColumn<bool>("turns");
    const struct {
        const char* state;
        bool turns;
    } states[] = {
        {"before the first Start", false},
        {"a first card", true},
        {"a second card that pairs", true},
        {"a second card that differs", true},
        {"the first card again", false},
        {"a taken pair", false},
        {"after game over", false},
        {"in the mismatch wait", false},
        {"in the stage clear at 500", false},
        {"in the stage clear at 2500", false},
        {"in the stage clear at 8600", false},
        {"in the game-over pumps", false},
    };
    const struct {
        const char* name;
        Input input;
    } keys[] = {{"Space", kSpace}, {"Return", kReturn}, {"keypad Enter", kEnter}};
    for (const auto& state : states)
        for (const auto& key : keys)
            QTest::addRow("%s: %s", state.state, key.name)
                << QString(state.state) << int(key.input) << state.turns;
}

void KeyboardTest::pressKeysAreClicks() {
    QFETCH(QString, state);
    QFETCH(int, key);
    QFETCH(bool, turns);
    const QString byKey = PlayTo(state, Input(key));
    QCOMPARE(byKey, PlayTo(state, kClick));
    QCOMPARE(byKey != PlayTo(state, kNothing), turns);
}

void KeyboardTest::menuByKeyboard_data() {
    QTest::addColumn<QStringList>("keys");
    QTest::addColumn<bool>("started");
    QTest::newRow("Alt, Down, Return: Start") << QStringList{"Alt", "Down", "Return"} << true;
    QTest::newRow("F10, Down, Return: Start") << QStringList{"F10", "Down", "Return"} << true;
    QTest::newRow("Alt, Down, Escape: closed") << QStringList{"Alt", "Down", "Escape"} << false;
    QTest::newRow("F10, Escape: closed") << QStringList{"F10", "Escape"} << false;
    QTest::newRow("Alt, Escape: closed") << QStringList{"Alt", "Escape"} << false;
}

void KeyboardTest::menuByKeyboard() {
    QFETCH(QStringList, keys);
    QFETCH(bool, started);
    Board board;
    QVERIFY(board.active);
    board.window.CardImage[6]->setFocus();

    for (const QString& key : keys)
        type(key);
    QVERIFY(!board.window.mnuMenu->isVisible());
    QCOMPARE(board.form.Playing, uint8_t(started ? 1 : 0));
    QCOMPARE(board.focusedCard(), 6);
    QCOMPARE(board.window.menuBar()->activeAction(), nullptr); // the menu bar is left as well
}

QTEST_MAIN(KeyboardTest)
#include "test_keyboard.moc"
