#include "game_fixture.h"

#include "ui/random.h"

#include <QFile>

GameFixture::GameFixture(uint64_t seed, uint32_t clockStart) : platform(clockStart) {
    platform.appPath = QFile::encodeName(scoreFolder.path());
    SetSeedSource([seed]() mutable { return seed++; });
    form.Form_Load();
}

GameFixture::~GameFixture() {
    SetSeedSource({});
}

bool GameFixture::showsBack(int position) const {
    return window.CardImage[position]->picture() == window.LoadImage[kBackPicture]->picture();
}

bool GameFixture::showsFace(int position) const {
    const int face = form.CardFace[position];
    return window.CardImage[position]->picture() == window.LoadImage[face]->picture();
}
