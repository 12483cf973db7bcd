// What a screen reader reads of the game: each card by its place and what it shows, the gauge by
// the lives left, and what the stage, score and bonus numbers are.
#include "game/main_form.h"
#include "ui/main_window.h"

namespace {

// The faces as the pictures in pic/ draw them, by face number.
const char* const kFaceNames[kFaces] = {
    "赤い丸",       "青い四角",       "黄色い三角",   "緑のひし形",
    "オレンジの星", "ピンクのハート", "水色の三日月", "紫の十字",
};

// Sets a text only when it changes, so that a screen reader is not told of a change for nothing.
void setDescription(QWidget& widget, const QString& text) {
    if (widget.accessibleDescription() != text)
        widget.setAccessibleDescription(text);
}

void setName(QWidget& widget, const QString& text) {
    if (widget.accessibleName() != text)
        widget.setAccessibleName(text);
}

} // namespace

void MainForm::describeWindow() {
    for (int p = 0; p < kCards; ++p)
        setName(*window.CardImage[p],
                QStringLiteral("カード %1行%2列").arg(p / 4 + 1).arg(p % 4 + 1));
    // Until the first Start the slots are blank and the gauge counts nothing.
    for (PictureBox* slot : window.LifePicture)
        setName(*slot, QStringLiteral("ライフ"));
    // The labels keep their numbers as their names, which Qt keeps current; these say what the
    // numbers are.
    setDescription(*window.Label1, QStringLiteral("ステージ"));
    setDescription(*window.Label2, QStringLiteral("スコア"));
    setDescription(*window.Label5, QStringLiteral("ボーナス"));
}

void MainForm::describeCard(int position) {
    ImageControl& card = *window.CardImage[position];
    if (card.picture() == window.LoadImage[kBackPicture]->picture()) {
        setDescription(card, QStringLiteral("裏"));
        return;
    }
    QString shown = QStringLiteral("表：") + QString::fromUtf8(kFaceNames[CardFace[position]]);
    if (CardInPlay[position] == 0)
        shown += QStringLiteral("、取得済み");
    setDescription(card, shown);
}

void MainForm::describeLives() {
    const QString lives = QStringLiteral("ライフ 残り%1").arg(Life);
    for (PictureBox* slot : window.LifePicture)
        setName(*slot, lives);
}
