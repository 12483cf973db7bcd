// The lives gauge: seven slots filled from the left, a life taken from the right, and the end of
// the game when none is left.
#include "game/main_form.h"
#include "ui/bitblt.h"
#include "ui/main_window.h"

void MainForm::drawLifeSlot(int slot, LifeSlot state) {
    QImage& dc = window.LifePicture[slot]->hDC();
    window.LifePicture[slot]->Cls();
    BitBlt(dc, 0, 0, kIconSize, kIconSize, window.MaskPicture[PictureIndex(state)]->hDC(), 0, 0,
           SRCPAINT);
    BitBlt(dc, 0, 0, kIconSize, kIconSize, window.CharPicture[PictureIndex(state)]->hDC(), 0, 0,
           SRCAND);
    window.Refresh();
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
    window.Label1->SetCaption(QStringLiteral("GameOver"));
    for (int p = 0; p < kCards; ++p)
        showFace(p);
}
