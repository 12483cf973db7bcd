// The menu of the main window and the set-up of a stage.
#include "game/main_form.h"
#include "ui/high_score_form.h"
#include "ui/main_window.h"
#include "ui/platform.h"

#include <cstdlib>

namespace {

enum MenuEntry : int16_t { kMenuStart = 0, kMenuHighScore = 1, kMenuExit = 3 };

} // namespace

void MainForm::mnuMenuItem_Click(int16_t index) {
    switch (index) {
    case kMenuStart:
        Score = 0;
        Playing = 1;
        Stage = 0;
        Life = kLivesPerStage;
        GameStart();
        break;
    case kMenuHighScore: {
        HighScoreForm form(words.language());
        platform.ShowModal(form);
        break;
    }
    case kMenuExit:
        platform.End(EXIT_SUCCESS); // never returns, so nothing falls through
    default:
        break;
    }
}

void MainForm::GameStart() {
    LifeInitialization();
    Initialization();
    window.Label2->SetCaption(QString::number(Score));
    window.Label1->SetCaption(QStringLiteral("Stage") + QString::number(Stage));
}
