// The lives gauge: seven slots filled from the left, a life taken from the right, and the end of
// the game when none is left.
#include "game/main_form.h"

void MainForm::drawLifeSlot(int slot, LifeSlot state) {
    views.DrawLifeSlot(slot, state);
    views.Refresh();
}

void MainForm::LifeInitialization() {
    for (int slot = 0; slot < Life; ++slot)
        drawLifeSlot(slot, LifeSlot::Alive);
}

void MainForm::LifeCheck() {
    // Only a mismatch of a game started during a stage clear, after the clear has counted every
    // life into its bonus, finds none left; that game is about to get seven new lives, so it
    // neither loses one nor ends.
    if (Life == 0)
        return;
    --Life;
    drawLifeSlot(Life, LifeSlot::Lost);
    if (Life >= 1)
        return;
    HighScoreChange();
    Save();
    Playing = 0;
    views.SetCaption(GameLabel::Label1, QStringLiteral("GameOver"));
    for (int p = 0; p < kCards; ++p)
        showFace(p);
}
