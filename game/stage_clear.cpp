// The stage clear: every life left counted into a bonus, one a second, then the next stage.
#include "game/main_form.h"
#include "ui/main_window.h"

namespace {

constexpr int16_t kBonusPerLife = 20;
constexpr int16_t kBonusPause = 1000;
constexpr int16_t kScorePause = 1200;

} // namespace

void MainForm::GameClear() {
    window.Label1->SetCaption(QStringLiteral("Stage") + QString::number(Stage) +
                              QStringLiteral(" Clear!!"));
    int16_t bonus = 0;
    window.Label4->SetVisible(true);
    window.Label5->SetVisible(true);
    // Life is tested after each pause: a Start inside one gives the count seven new lives.
    Wait_free(kBonusPause);
    while (Life != 0) {
        --Life;
        drawLifeSlot(Life, LifeSlot::Lost);
        bonus += kBonusPerLife;
        window.Label5->SetCaption(QString::number(bonus));
        Wait_free(kBonusPause);
    }
    Score += bonus;
    window.Label2->SetCaption(QString::number(Score));
    window.Label5->SetCaption(QStringLiteral("0"));
    Wait_free(kScorePause);
    window.Label4->SetVisible(false);
    window.Label5->SetVisible(false);
    Life = kLivesPerStage;
    GameStart();
}
