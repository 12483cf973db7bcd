// The stage clear: every life left counted into a bonus, one a second, then the next stage.
#include "game/main_form.h"

namespace {

constexpr int16_t kBonusPerLife = 20;
constexpr int16_t kBonusPause = 1000;
constexpr int16_t kScorePause = 1200;

} // namespace

void MainForm::GameClear() {
    views.SetCaption(GameLabel::Label1,
                     QStringLiteral("Stage") + QString::number(Stage) + QStringLiteral(" Clear!!"));
    int16_t bonus = 0;
    views.SetLabelVisible(GameLabel::Label4, true);
    views.SetLabelVisible(GameLabel::Label5, true);
    // Life is tested after each pause: a Start inside one gives the count seven new lives.
    Wait_free(kBonusPause);
    while (Life != 0) {
        --Life;
        drawLifeSlot(Life, LifeSlot::Lost);
        bonus += kBonusPerLife;
        views.SetCaption(GameLabel::Label5, QString::number(bonus));
        Wait_free(kBonusPause);
    }
    Score += bonus;
    views.SetCaption(GameLabel::Label2, QString::number(Score));
    views.SetCaption(GameLabel::Label5, QStringLiteral("0"));
    Wait_free(kScorePause);
    views.SetLabelVisible(GameLabel::Label4, false);
    views.SetLabelVisible(GameLabel::Label5, false);
    Life = kLivesPerStage;
    GameStart();
}
