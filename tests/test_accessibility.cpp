// What a screen reader reads of the game, through QAccessible: the cards by their place and what
// they show, the lives left, the stage, score and bonus numbers and the high-score rows, all kept
// current as the game goes on.
#include "game_fixture.h"
#include "game_probe.h"
#include "table_entries.h"
#include "ui/high_score_form.h"

#include <QAccessible>
#include <QtTest>

namespace {

const QString kFaceNames[kFaces] = {"赤い丸",       "青い四角",       "黄色い三角",   "緑のひし形",
                                    "オレンジの星", "ピンクのハート", "水色の三日月", "紫の十字"};

QAccessibleInterface* accessible(QObject* object) {
    return QAccessible::queryAccessibleInterface(object);
}

QString nameOf(QObject* object) {
    return accessible(object)->text(QAccessible::Name);
}

QString descriptionOf(QObject* object) {
    return accessible(object)->text(QAccessible::Description);
}

// The sixteen card descriptions in board order.
QStringList board(const GameFixture& fixture) {
    QStringList cards;
    for (ImageControl* card : fixture.window.CardImage)
        cards << descriptionOf(card);
    return cards;
}

// What a face-up card at `position` should read, from the face the game dealt there.
QString faceUp(const GameFixture& fixture, int position) {
    QString text = "表：" + kFaceNames[fixture.form.CardFace[position]];
    if (!fixture.form.CardInPlay[position])
        text += "、取得済み";
    return text;
}

QStringList allBacks() {
    return QStringList(kCards, "裏");
}

// The names of the seven life slots, which all read the whole gauge.
QStringList gauge(const GameFixture& fixture) {
    QStringList names;
    for (PictureBox* slot : fixture.window.LifePicture)
        names << nameOf(slot);
    return names;
}

QStringList livesLeft(int lives) {
    return QStringList(kLivesPerStage, QString("ライフ 残り%1").arg(lives));
}

} // namespace

class AccessibilityTest : public QObject {
    Q_OBJECT
private slots:
    void cardsAreButtonsNamedByTheirPlace_data();
    void cardsAreButtonsNamedByTheirPlace();
    void startUpReadsTheBlankGaugeAndTheLabels();
    void onlyTheStoresBelowTheClientAreaAreInvisible();
    void firstCardReadsItsFace_data();
    void firstCardReadsItsFace();
    void pairReadsTaken();
    void mismatchReadsBothFacesDuringTheWaitThenBacks();
    void livesLostGameOverAndTheNextDeal();
    void stageClearCountsTheGaugeDown();
    void highScoreRowsReadAsOneLine();
};

void AccessibilityTest::cardsAreButtonsNamedByTheirPlace_data() {
    QTest::addColumn<int>("position");
    QTest::addColumn<QString>("name");
    QTest::newRow("top left") << 0 << "カード 1行1列";
    QTest::newRow("end of the first row") << 3 << "カード 1行4列";
    QTest::newRow("second row, third column") << 6 << "カード 2行3列";
    QTest::newRow("start of the last row") << 12 << "カード 4行1列";
    QTest::newRow("bottom right") << 15 << "カード 4行4列";
}

void AccessibilityTest::cardsAreButtonsNamedByTheirPlace() {
    QFETCH(int, position);
    QFETCH(QString, name);
    GameFixture fixture;
    ImageControl* card = fixture.window.CardImage[position];
    QCOMPARE(accessible(card)->role(), QAccessible::Button);
    QCOMPARE(nameOf(card), name);
    QCOMPARE(descriptionOf(card), QString("裏"));
}

void AccessibilityTest::startUpReadsTheBlankGaugeAndTheLabels() {
    GameFixture fixture;
    QCOMPARE(gauge(fixture), QStringList(kLivesPerStage, "ライフ"));
    QCOMPARE(accessible(fixture.window.LifePicture[0])->role(), QAccessible::Graphic);
    // A label's name is its caption; its description says what the caption is.
    QCOMPARE(nameOf(fixture.window.Label1), QString());
    QCOMPARE(descriptionOf(fixture.window.Label1), QString("ステージ"));
    QCOMPARE(nameOf(fixture.window.Label2), QString("0"));
    QCOMPARE(descriptionOf(fixture.window.Label2), QString("スコア"));
    QCOMPARE(descriptionOf(fixture.window.Label5), QString("ボーナス"));
}

void AccessibilityTest::onlyTheStoresBelowTheClientAreaAreInvisible() {
    GameFixture fixture;
    fixture.window.show();
    QVERIFY(QTest::qWaitForWindowExposed(&fixture.window));
    for (ImageControl* card : fixture.window.CardImage)
        QVERIFY(!accessible(card)->state().invisible);
    for (PictureBox* slot : fixture.window.LifePicture)
        QVERIFY(!accessible(slot)->state().invisible);
    for (ImageControl* store : fixture.window.LoadImage)
        QVERIFY(accessible(store)->state().invisible);
    for (auto* boxes : {&fixture.window.CharPicture, &fixture.window.MaskPicture})
        for (PictureBox* store : *boxes)
            QVERIFY(accessible(store)->state().invisible);
}

void AccessibilityTest::firstCardReadsItsFace_data() {
    QTest::addColumn<int>("face");
    for (int face = 0; face < kFaces; ++face)
        QTest::addRow("%s", kFaceNames[face].toUtf8().constData()) << face;
}

void AccessibilityTest::firstCardReadsItsFace() {
    QFETCH(int, face);
    GameFixture fixture;
    fixture.form.mnuMenuItem_Click(0);
    const int position =
        int(std::find(std::begin(fixture.form.CardFace), std::end(fixture.form.CardFace), face) -
            std::begin(fixture.form.CardFace));
    Click(fixture.form, position);
    QStringList expected = allBacks();
    expected[position] = "表：" + kFaceNames[face];
    QCOMPARE(board(fixture), expected);
}

void AccessibilityTest::pairReadsTaken() {
    GameFixture fixture;
    MainForm& form = fixture.form;
    form.mnuMenuItem_Click(0);
    const int partner = PartnerOf(form, 0);
    TakePair(form, 0);
    QStringList expected = allBacks();
    expected[0] = expected[partner] = "表：" + kFaceNames[form.CardFace[0]] + "、取得済み";
    QCOMPARE(board(fixture), expected);
    QCOMPARE(nameOf(fixture.window.Label2), QString("10"));
}

void AccessibilityTest::mismatchReadsBothFacesDuringTheWaitThenBacks() {
    GameFixture fixture;
    MainForm& form = fixture.form;
    form.mnuMenuItem_Click(0);
    const auto [a, b] = MismatchedCards(form);
    QStringList duringTheWait;
    fixture.platform.At(fixture.platform.Now() + 500, [&] { duringTheWait = board(fixture); });
    Click(form, a);
    Click(form, b);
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
    form.mnuMenuItem_Click(0);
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

    form.mnuMenuItem_Click(0);
    QCOMPARE(board(fixture), allBacks());
    QCOMPARE(gauge(fixture), livesLeft(7));
    QCOMPARE(nameOf(fixture.window.Label1), QString("Stage1"));
}

void AccessibilityTest::stageClearCountsTheGaugeDown() {
    GameFixture fixture;
    MainForm& form = fixture.form;
    const int last = StartAndTakeAllPairsButOne(form, 2);
    const uint64_t cleared = fixture.platform.Now();
    QStringList afterOneStep, bonusAfterOneStep;
    fixture.platform.At(cleared + 1500, [&] {
        afterOneStep = gauge(fixture);
        bonusAfterOneStep << nameOf(fixture.window.Label5) << descriptionOf(fixture.window.Label5);
    });
    TakePair(form, last);
    QCOMPARE(afterOneStep, livesLeft(1));
    QCOMPARE(bonusAfterOneStep, QStringList({"20", "ボーナス"}));
    QCOMPARE(gauge(fixture), livesLeft(7));
    QCOMPARE(board(fixture), allBacks());
    QCOMPARE(nameOf(fixture.window.Label1), QString("Stage2"));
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
    fixture.form.mnuMenuItem_Click(1);
    const QStringList rows = {"1位 Stage 3 120点", "2位 Stage 12 34567点", "3位 Stage -1 -5点",
                              "4位 Stage 0 0点", "5位 Stage 0 0点"};
    QCOMPARE(names, rows);
    QCOMPARE(descriptions, rows);
}

QTEST_MAIN(AccessibilityTest)
#include "test_accessibility.moc"
