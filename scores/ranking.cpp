// Entering a finished game's result into the high-score table.
#include "game/main_form.h"
#include "scores/high_score_table.h"
#include "ui/platform.h"

namespace {

// A result ranks above an entry with a lower score, or with the same score and a lower stage.
bool ranksAbove(int32_t score, int16_t stage, int slot) {
    const int32_t entryScore = Module1.RankScore[slot];
    return score > entryScore || (score == entryScore && stage > Module1.RankStage[slot]);
}

void moveDown(int slot) {
    Module1.RankScore[slot + 1] = Module1.RankScore[slot];
    Module1.RankStage[slot + 1] = Module1.RankStage[slot];
    Module1.RankPass[slot + 1] = Module1.RankPass[slot];
}

} // namespace

// Visits every rank from the last up, so the result climbs one place per visit while it beats
// the entry it meets. Score and Stage are read at each visit: a Start run by the pump between
// two visits ranks the new game's values from then on.
void MainForm::HighScoreChange() {
    for (int k = kRanks - 1; k >= 0; --k) {
        if (ranksAbove(Score, Stage, k)) {
            if (k < kRanks - 1)
                moveDown(k);
            Module1.RankScore[k] = Score;
            Module1.RankStage[k] = Stage;
            Module1.RankPass[k] = ChangePass(Score);
        }
        platform.DoEvents();
    }
}
