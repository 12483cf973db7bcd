#include "game/main_form.h"

#include "ui/main_window.h"

MainForm::MainForm(MainWindow& window, Platform& platform)
    : ScoreKeeper(platform), window(window), words(PlayersLanguage(platform)) {
    describeWindow();
}

void MainForm::showFace(int position) {
    window.CardImage[position]->SetPicture(window.LoadImage[CardFace[position]]->picture());
}

void MainForm::showBack(int position) {
    window.CardImage[position]->SetPicture(window.LoadImage[kBackPicture]->picture());
}
