// What a screen reader reads of the game: each card by its place and what it shows, the gauge by
// the lives left, and what the stage, score and bonus numbers are, in the player's language; and
// what it is told as the game goes on.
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
    window.SetSpokenLocale(words.localeName());
    for (int p = 0; p < kCards; ++p)
        setName(*window.CardImage[p], words.card(p));
    // The labels keep their numbers as their names, which Qt keeps current; these say what the
    // numbers are.
    setDescription(*window.Label1, words.stage());
    setDescription(*window.Label2, words.score());
    setDescription(*window.Label5, words.bonus());
    describeShown();
    // The window reports each change to what it shows once, at the next pump of events, when
    // the change reaches the screen; by then the rule that made it has updated the state too.
    QObject::connect(&window, &MainWindow::DisplayChanged, &window, [this] { describeShown(); });
}

void MainForm::describeShown() {
    GameMoment moment{*this};
    for (int p = 0; p < kCards; ++p) {
        const Picture& shown = window.CardImage[p]->picture();
        moment.shown[p] = -1;
        QString text;
        if (shown && shown == window.LoadImage[kBackPicture]->picture()) {
            text = words.back();
        } else if (shown) {
            for (int face = 0; face < kFaces; ++face)
                if (shown == window.LoadImage[face]->picture()) {
                    text = words.faceUp(face, CardInPlay[p] == 0);
                    moment.shown[p] = int8_t(face);
                }
        }
        setDescription(*window.CardImage[p], text);
    }
    // Until the first Start the slots are blank and the gauge counts nothing.
    const bool noGameYet = Playing == 0 && Stage == 0;
    window.SetLifeGaugeName(noGameYet ? words.lives() : words.livesLeft(Life));
    std::copy(std::begin(Module1.RankStage), std::begin(Module1.RankStage) + kRanks,
              moment.rankStage);
    std::copy(std::begin(Module1.RankScore), std::begin(Module1.RankScore) + kRanks,
              moment.rankScore);
    window.Announce(announcements.Next(moment));
}
