// Placeholder until the score file lands.
#include "game/main_form.h"

void MainForm::Load() {}
void MainForm::Save() {}
