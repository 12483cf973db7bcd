// The game state with the operations of the high-score table: the ranking of a finished game's
// result, the pass of an entry and the score file. They need no window, only the game's result
// and the platform, so the main window inherits them and a test can run them on their own.
#pragma once

#include "game/game_state.h"

#include <QByteArray>
#include <QString>
#include <cstdint>

class Platform;

class ScoreKeeper : public GameState {
public:
    explicit ScoreKeeper(Platform& platform) : platform(platform) {}

    void HighScoreChange();
    void Load();
    void Save();
    QString ChangePass(int32_t sco);
    QString ChangeStr(const QString& str);

    Platform& platform;
    // The score file that start-up chose, as the bytes of its path.
    QByteArray scoreFile;
};
