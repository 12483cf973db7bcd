// What a screen reader reads of the game: each card by its place and what it shows, the gauge by
// the lives left, and what the stage, score and bonus numbers are.
#include "game/faces.h"
#include "game/main_form.h"
#include "ui/main_window.h"

namespace {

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
    // The labels keep their numbers as their names, which Qt keeps current; these say what the
    // numbers are.
    setDescription(*window.Label1, QStringLiteral("ステージ"));
    setDescription(*window.Label2, QStringLiteral("スコア"));
    setDescription(*window.Label5, QStringLiteral("ボーナス"));
    describeShown();
    // The window reports each change to what it shows once, at the next pump of events, when
    // the change reaches the screen; by then the rule that made it has updated the state too.
    QObject::connect(&window, &MainWindow::DisplayChanged, &window, [this] { describeShown(); });
}

void MainForm::describeShown() {
    for (int p = 0; p < kCards; ++p) {
        const Picture& shown = window.CardImage[p]->picture();
        QString text;
        if (shown && shown == window.LoadImage[kBackPicture]->picture()) {
            text = QStringLiteral("裏");
        } else if (shown) {
            for (int face = 0; face < kFaces; ++face)
                if (shown == window.LoadImage[face]->picture())
                    text = QStringLiteral("表：") + QString::fromUtf8(kFaceKinds[face].colour) +
                           QString::fromUtf8(kFaceKinds[face].shape);
            if (!text.isEmpty() && CardInPlay[p] == 0)
                text += QStringLiteral("、取得済み");
        }
        setDescription(*window.CardImage[p], text);
    }
    // Until the first Start the slots are blank and the gauge counts nothing.
    const bool noGameYet = Playing == 0 && Stage == 0;
    window.SetLifeGaugeName(noGameYet ? QStringLiteral("ライフ")
                                      : QStringLiteral("ライフ 残り%1").arg(Life));
}
