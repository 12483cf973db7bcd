// What a screen reader reads of the game, through QAccessible: the cards by their place and what
// they show, the lives as one gauge, the stage, score and bonus numbers and the high-score rows,
// all kept current as the game goes on; a card's press action is a click; the picture stores are
// no part of the tree.
#include "card_inputs.h"
#include "game/faces.h"
#include "game_probe.h"
#include "table_entries.h"
#include "ui/high_score_form.h"

#include <QAccessible>
#include <QtTest>

namespace {

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

QString descriptionOf(QObject* object) {
    return accessible(object)->text(QAccessible::Description);
}

// What the program's next pump of events delivers: the texts' update after a change to what the
// window shows, and queued presses.
void pump() {
    QCoreApplication::sendPostedEvents();
}

// The sixteen card descriptions in board order, as the next pump leaves them.
QStringList board(const GameFixture& fixture) {
    pump();
    QStringList cards;
    for (ImageControl* card : fixture.window.CardImage)
        cards << descriptionOf(card);
    return cards;
}

QString faceName(int face) {
    return QString::fromUtf8(kFaceKinds[face].colour) + QString::fromUtf8(kFaceKinds[face].shape);
}

// What a face-up card at `position` should read, from the face the game dealt there.
QString faceUp(const GameFixture& fixture, int position) {
    QString text = "表：" + faceName(fixture.form.CardFace[position]);
    if (!fixture.form.CardInPlay[position])
        text += "、取得済み";
    return text;
}

QStringList allBacks() {
    return QStringList(kCards, "裏");
}

QAccessibleInterface* clientArea(const GameFixture& fixture) {
    return accessible(fixture.window.centralWidget());
}

// The one object of the client area that no widget of its own backs: the life gauge.
QAccessibleInterface* gaugeOf(const GameFixture& fixture) {
    QAccessibleInterface* const client = clientArea(fixture);
    for (int i = 0; i < client->childCount(); ++i)
        if (!client->child(i)->object())
            return client->child(i);
    return nullptr;
}

// The gauge's name, as the next pump leaves it.
QString gauge(const GameFixture& fixture) {
    pump();
    QAccessibleInterface* const gaugeObject = gaugeOf(fixture);
    return gaugeObject ? gaugeObject->text(QAccessible::Name) : "no gauge in the tree";
}

QString livesLeft(int lives) {
    return QString("ライフ 残り%1").arg(lives);
}

int positionOfFace(const MainForm& form, int face) {
    return int(std::find(std::begin(form.CardFace), std::end(form.CardFace), face) -
               std::begin(form.CardFace));
}

// The hue, 0 to 359, that most of a picture's strongly coloured pixels have, in steps of 10; -1
// for a picture without colour. The card's cream and its grey border count as no colour; the felt
// corners do count, but far fewer pixels have it than any figure's fill, the darkest included.
int dominantHue(const QImage& picture) {
    QMap<int, int> counts;
    for (int y = 0; y < picture.height(); ++y)
        for (int x = 0; x < picture.width(); ++x) {
            const QColor colour = picture.pixelColor(x, y);
            if (colour.hsvSaturation() > 100 && colour.value() > 40)
                ++counts[colour.hsvHue() / 10 * 10];
        }
    int best = -1;
    for (auto it = counts.cbegin(); it != counts.cend(); ++it)
        if (best < 0 || it.value() > counts[best])
            best = it.key();
    return best;
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void cardsArePressableButtonsNamedByTheirPlace_data();
    void cardsArePressableButtonsNamedByTheirPlace();
    void startUpReadsTheBlankGaugeAndTheLabels();
    void treeHoldsTheBoardOneGaugeAndTheLabelsOnly();
    void firstCardReadsItsFace_data();
    void firstCardReadsItsFace();
    void faceNamesTellTheColourDrawn();
    void pairReadsTaken();
    void mismatchReadsBothFacesDuringTheWaitThenBacks();
    void livesLostGameOverAndTheNextDeal();
    void stageClearCountsTheGaugeDown();
    void focusedCardIsReported();
    void pressIsAClick_data();
    void pressIsAClick();
    void highScoreRowsReadAsOneLine();
};

void AccessibilityTest::cardsArePressableButtonsNamedByTheirPlace_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::newRow("top left") << 0 << "カード 1行1列";
    QTest::newRow("end of the first row") << 3 << "カード 1行4列";
    QTest::newRow("second row, third column") << 6 << "カード 2行3列";
    QTest::newRow("start of the last row") << 12 << "カード 4行1列";
    QTest::newRow("bottom right") << 15 << "カード 4行4列";
}

void AccessibilityTest::cardsArePressableButtonsNamedByTheirPlace() {
    QFETCH(int, position);
    QFETCH(QString, name);
    GameFixture fixture;
    ImageControl* card = fixture.window.CardImage[position];
    QCOMPARE(accessible(card)->role(), QAccessible::Button);
    QCOMPARE(nameOf(card), name);
    QCOMPARE(board(fixture)[position], QString("裏"));
    QVERIFY(accessible(card)->actionInterface());
    QCOMPARE(accessible(card)->actionInterface()->actionNames().value(0),
             QAccessibleActionInterface::pressAction());
}

void AccessibilityTest::startUpReadsTheBlankGaugeAndTheLabels() {
    GameFixture fixture;
    QCOMPARE(gauge(fixture), QString("ライフ"));
    QVERIFY(gaugeOf(fixture));
    QCOMPARE(gaugeOf(fixture)->role(), QAccessible::Graphic);
    // A label's name is its caption; its description says what the caption is.
    QCOMPARE(nameOf(fixture.window.Label1), QString());
    QCOMPARE(descriptionOf(fixture.window.Label1), QString("ステージ"));
    QCOMPARE(nameOf(fixture.window.Label2), QString("0"));
    QCOMPARE(descriptionOf(fixture.window.Label2), QString("スコア"));
    QCOMPARE(descriptionOf(fixture.window.Label5), QString("ボーナス"));
}

void AccessibilityTest::treeHoldsTheBoardOneGaugeAndTheLabelsOnly() {
    GameFixture fixture;
    MainWindow& window = fixture.window;
    window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&window));
    QAccessibleInterface* const client = clientArea(fixture);
    QList<const QObject*> expected(window.CardImage.begin(), window.CardImage.end());
    expected << nullptr << window.Label1 << window.Label3 << window.Label2 << window.Label4
             << window.Label5;
    QList<const QObject*> children;
    for (int i = 0; i < client->childCount(); ++i) {
        QAccessibleInterface* const child = client->child(i);
        children << child->object();
        // A screen reader walks the tree both ways.
        QCOMPARE(client->indexOfChild(child), i);
        QCOMPARE(child->parent(), client);
    }
    QCOMPARE(children, expected);

    // The gauge covers the seven slots on the screen and is the object found there.
    QAccessibleInterface* const gaugeObject = gaugeOf(fixture);
    QVERIFY(gaugeObject);
    const QPoint origin = window.LifePicture[0]->mapToGlobal(QPoint(0, 0));
    QCOMPARE(gaugeObject->rect(), QRect(origin, QSize(6 * 32 + 25, 25)));
    QVERIFY(!gaugeObject->state().invisible);
    const QPoint lastSlot = window.LifePicture[6]->mapToGlobal(QPoint(12, 12));
    QCOMPARE(client->childAt(lastSlot.x(), lastSlot.y()), gaugeObject);
}

void AccessibilityTest::firstCardReadsItsFace_data() {
    QTest::addColumn<int>("face");
    for (int face = 0; face < kFaces; ++face)
        QTest::addRow("%s", faceName(face).toUtf8().constData()) << face;
}

void AccessibilityTest::firstCardReadsItsFace() {
    QFETCH(int, face);
    GameFixture fixture;
    fixture.form.mnuMenuItem_Click(kMenuStart);
    const int position = positionOfFace(fixture.form, face);
    HandleClick(fixture.form, position);
    QStringList expected = allBacks();
    expected[position] = "表：" + faceName(face);
    QCOMPARE(board(fixture), expected);
}

void AccessibilityTest::faceNamesTellTheColourDrawn() {
    // Where the hues of the colour words lie, in degrees.
    const struct {
        const char* word;
        int from, to;
    } hues[] = {{"赤い", 350, 370}, {"オレンジの", 20, 40}, {"黄色い", 40, 60},
                {"緑の", 90, 160},  {"水色の", 170, 200},   {"青い", 210, 250},
                {"紫の", 260, 300}, {"ピンクの", 300, 340}};
    GameFixture fixture;
    fixture.form.mnuMenuItem_Click(kMenuStart);
    for (int face = 0; face < kFaces; ++face) {
        // The name as a screen reader reads it of a card that shows the face.
        const int position = positionOfFace(fixture.form, face);
        HandleClick(fixture.form, position);
        const QString read = board(fixture)[position];
        fixture.form.PickState = 0;
        const int hue = dominantHue(*fixture.window.CardImage[position]->picture());
        QStringList words;
        for (const auto& colour : hues) {
            const bool inRange = (hue >= colour.from && hue < colour.to) ||
                                 (hue + 360 >= colour.from && hue + 360 < colour.to);
            if (inRange)
                words << colour.word;
        }
        QCOMPARE(words.size(), 1);
        QVERIFY2(
            read.startsWith("表：" + words[0]),
            qPrintable(
                QString("face %1 is drawn with hue %2 and reads %3").arg(face).arg(hue).arg(read)));
    }
}

void AccessibilityTest::pairReadsTaken() {
    GameFixture fixture;
    MainForm& form = fixture.form;
    form.mnuMenuItem_Click(kMenuStart);
    const int partner = PartnerOf(form, 0);
    TakePair(form, 0);
    QStringList expected = allBacks();
    expected[0] = expected[partner] = "表：" + faceName(form.CardFace[0]) + "、取得済み";
    QCOMPARE(board(fixture), expected);
    QCOMPARE(nameOf(fixture.window.Label2), QString("10"));
}

void AccessibilityTest::mismatchReadsBothFacesDuringTheWaitThenBacks() {
    GameFixture fixture;
    MainForm& form = fixture.form;
    form.mnuMenuItem_Click(kMenuStart);
    const auto [a, b] = MismatchedCards(form);
    QStringList duringTheWait;
    fixture.platform.At(fixture.platform.Now() + 500, [&] { duringTheWait = board(fixture); });
    HandleClick(form, a);
    HandleClick(form, b);
    QStringList faces = allBacks();
    faces[a] = faceUp(fixture, a);
    faces[b] = faceUp(fixture, b);
    QCOMPARE(duringTheWait, faces);
    QCOMPARE(board(fixture), allBacks());
    QCOMPARE(gauge(fixture), livesLeft(6));
}

void AccessibilityTest::livesLostGameOverAndTheNextDeal() {
    GameFixture fixture;
    MainForm& form = fixture.form;
    form.mnuMenuItem_Click(kMenuStart);
    QCOMPARE(gauge(fixture), livesLeft(7));
    TakePair(form, 0);
    for (int lives = 6; lives >= 1; --lives) {
        PlayMismatch(form);
        QCOMPARE(gauge(fixture), livesLeft(lives));
    }
    PlayMismatch(form);
    QCOMPARE(gauge(fixture), livesLeft(0));
    QCOMPARE(nameOf(fixture.window.Label1), QString("GameOver"));
    // Every face is shown; the pair taken before reads taken, the rest do not.
    QStringList faces;
    for (int p = 0; p < kCards; ++p)
        faces << faceUp(fixture, p);
    QCOMPARE(board(fixture), faces);
    QCOMPARE(faces.filter("取得済み").size(), 2);

    form.mnuMenuItem_Click(kMenuStart);
    QCOMPARE(board(fixture), allBacks());
    QCOMPARE(gauge(fixture), livesLeft(7));
    QCOMPARE(nameOf(fixture.window.Label1), QString("Stage1"));
}

void AccessibilityTest::stageClearCountsTheGaugeDown() {
    GameFixture fixture;
    MainForm& form = fixture.form;
    const int last = StartAndTakeAllPairsButOne(form, 2);
    const uint64_t cleared = fixture.platform.Now();
    QStringList eachStep;
    QStringList bonusAfterOneStep;
    fixture.platform.At(cleared + 1500, [&] {
        eachStep << gauge(fixture);
        bonusAfterOneStep << nameOf(fixture.window.Label5) << descriptionOf(fixture.window.Label5);
    });
    fixture.platform.At(cleared + 2500, [&] { eachStep << gauge(fixture); });
    TakePair(form, last);
    QCOMPARE(eachStep, QStringList({livesLeft(1), livesLeft(0)}));
    QCOMPARE(bonusAfterOneStep, QStringList({"20", "ボーナス"}));
    QCOMPARE(gauge(fixture), livesLeft(7));
    QCOMPARE(board(fixture), allBacks());
    QCOMPARE(nameOf(fixture.window.Label1), QString("Stage2"));
}

void AccessibilityTest::focusedCardIsReported() {
    // The focus events themselves are sent only to a listening screen reader, which the real
    // window test is.
    Board board;
    QVERIFY(board.active);
    ImageControl* const card = board.window.CardImage[5];
    card->setFocus();
    QVERIFY(accessible(card)->state().focusable);
    QVERIFY(accessible(card)->state().focused);
    QTest::keyClick(card, Qt::Key_Right);
    QVERIFY(!accessible(card)->state().focused);
    QVERIFY(accessible(board.window.CardImage[6])->state().focused);
}

void AccessibilityTest::pressIsAClick_data() {
    QTest::addColumn<QString>("state");
    QTest::addColumn<bool>("turns");
    QTest::newRow("before the first Start") << "before the first Start" << false;
    QTest::newRow("a first card") << "a first card" << true;
    QTest::newRow("a second card that pairs") << "a second card that pairs" << true;
    QTest::newRow("a second card that differs") << "a second card that differs" << true;
    QTest::newRow("a taken pair") << "a taken pair" << false;
    QTest::newRow("in the mismatch wait") << "in the mismatch wait" << false;
    QTest::newRow("in the stage clear's bonus") << "in the stage clear at 2500" << false;
    QTest::newRow("in the stage clear's last pause") << "in the stage clear at 8600" << false;
    QTest::newRow("after game over") << "after game over" << false;
    QTest::newRow("in the game-over pumps") << "in the game-over pumps" << false;
    QTest::newRow("with the high-score window open") << "with the high-score window open" << false;
}

void AccessibilityTest::pressIsAClick() {
    QFETCH(QString, state);
    QFETCH(bool, turns);
    const QString pressed = PlayTo(state, kPress);
    QCOMPARE(pressed, PlayTo(state, kClick));
    QCOMPARE(pressed != PlayTo(state, kNothing), turns);
}

void AccessibilityTest::highScoreRowsReadAsOneLine() {
    GameFixture fixture;
    FillTable({"3 120 abc", "12 34567 xyz", "-1 -5 q"});
    QStringList names, descriptions;
    fixture.platform.At(fixture.platform.Now(), [&] {
        auto* form = qobject_cast<HighScoreForm*>(fixture.platform.openDialog);
        QVERIFY(form);
        for (int i = 0; i < kRanks; ++i) {
            names << nameOf(form->HighStagelabel[i]);
            descriptions << descriptionOf(form->Scorelabel[i]);
        }
        form->close();
    });
    fixture.form.mnuMenuItem_Click(kMenuHighScore);
    const QStringList rows = {"1位 Stage 3 120点", "2位 Stage 12 34567点", "3位 Stage -1 -5点",
                              "4位 Stage 0 0点", "5位 Stage 0 0点"};
    QCOMPARE(names, rows);
    QCOMPARE(descriptions, rows);
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
