// Placeholder until the ranking lands.
#include "game/main_form.h"

void MainForm::HighScoreChange() {}
