// The main window's game: its state and every operation of the game and of the high-score
// table. The operations work directly on the state and reach the desktop only through the
// window's controls and the platform.
#pragma once

#include "game/game_state.h"

#include <QByteArray>
#include <cstdint>

class MainWindow;
class Platform;
class QString;

class MainForm : public GameState {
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

    // The high-score table and its file.
    void HighScoreChange();
    void Load();
    void Save();
    QString ChangePass(int32_t sco);
    QString ChangeStr(const QString& str);

    MainWindow& window;
    Platform& platform;
    // The score file that start-up chose, as the bytes of its path.
    QByteArray scoreFile;

private:
    bool loadPictures();
    void showFace(int position);
    void showBack(int position);
    // Draws life slot `slot` as alive (state 0) or lost (state 1) and refreshes the window.
    void drawLifeSlot(int slot, int state);

    // The texts a screen reader reads: the fixed ones once, the others from what the window shows
    // after each change to it.
    void describeWindow();
    void describeShown();
};
