// Placeholder until the menu lands.
#include "game/main_form.h"

void MainForm::mnuMenuItem_Click(int16_t) {}
