// Placeholder until turning and matching land.
#include "game/main_form.h"

void MainForm::CardImage_Click(int16_t) {}
