// The main window's game: its state and every operation of the game and of the high-score
// table, the latter inherited from ScoreKeeper. The operations work directly on the state and
// reach the desktop only through the window's controls and the platform.
#pragma once

#include "game/announcements.h"
#include "game/life_slot.h"
#include "game/spoken_words.h"
#include "scores/score_keeper.h"

#include <cstdint>

class MainWindow;

class MainForm : public ScoreKeeper {
public:
    MainForm(MainWindow& window, Platform& platform);

    // Window events.
    void Form_Load();
    void Form_Unload();
    void CardImage_Click(int16_t index);
    void mnuMenuItem_Click(int16_t index);

    // The board.
    void Initialization();
    void Other_side();
    void Other_side_One(int16_t tmp1, int16_t tmp2);

    // Turns, lives and stages.
    void Wait_free(int16_t waittime);
    void ClearChek();
    void LifeInitialization();
    void LifeCheck();
    void GameStart();
    void GameClear();

    MainWindow& window;
    // The words a screen reader is given, in the player's language.
    const SpokenWords words;

private:
    bool loadPictures();
    void showFace(int position);
    void showBack(int position);
    // Draws life slot `slot` in `state` and refreshes the window.
    void drawLifeSlot(int slot, LifeSlot state);

    // The texts a screen reader reads: the fixed ones once, the others from what the window shows
    // after each change to it.
    void describeWindow();
    void describeShown();
    Announcements announcements{words};
};
