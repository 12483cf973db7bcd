// What a screen reader reads of the game: each card by its place and what it shows, the gauge by
// the lives left, and what the stage, score and bonus numbers are.
#include "game/faces.h"
#include "game/main_form.h"

void MainForm::describeWindow() {
    for (int p = 0; p < kCards; ++p)
        views.SetCardName(
            p, QStringLiteral("カード %1行%2列").arg(p / kColumns + 1).arg(p % kColumns + 1));
    // The labels keep their numbers as their names, which Qt keeps current; these say what the
    // numbers are.
    views.SetLabelDescription(GameLabel::Label1, QStringLiteral("ステージ"));
    views.SetLabelDescription(GameLabel::Label2, QStringLiteral("スコア"));
    views.SetLabelDescription(GameLabel::Label5, QStringLiteral("ボーナス"));
    describeShown();
    // The window reports each change to what it shows once, at the next pump of events, when
    // the change reaches the screen; by then the rule that made it has updated the state too.
    window.OnDisplayChanged([this] { describeShown(); });
}

void MainForm::describeShown() {
    for (int p = 0; p < kCards; ++p) {
        QString text;
        if (shown_[p] == Side::Back) {
            text = QStringLiteral("裏");
        } else if (shown_[p] == Side::Face) {
            const FaceKind& face = kFaceKinds[CardFace[p]];
            text = QStringLiteral("表：") + QString::fromUtf8(face.colour) +
                   QString::fromUtf8(face.shape);
            if (CardInPlay[p] == 0)
                text += QStringLiteral("、取得済み");
        }
        views.SetCardDescription(p, text);
    }
    // Until the first Start the slots are blank and the gauge counts nothing.
    const bool noGameYet = Playing == 0 && Stage == 0;
    views.SetLifeGaugeName(noGameYet ? QStringLiteral("ライフ")
                                     : QStringLiteral("ライフ 残り%1").arg(Life));
}
