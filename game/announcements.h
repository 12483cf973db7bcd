// What the game tells a screen reader as it happens, whatever has the focus: the face turned up,
// a pair with the score, a mismatch with the lives left, a stage clear with its bonus and the
// next stage, game over with the score and the place in the table, a new game. Each text comes
// from the difference between two moments of the game, as the window showed them.
#pragma once

#include "game/game_state.h"
#include "game/spoken_words.h"
#include "scores/high_score_table.h"

#include <QString>
#include <optional>

// The game at one change to what the window shows.
struct GameMoment {
    GameState state;
    int8_t shown[kCards] = {}; // the face each card shows, or -1 for its back
    int16_t rankStage[kRanks] = {};
    int32_t rankScore[kRanks] = {};
};

class Announcements {
public:
    explicit Announcements(const SpokenWords& words) : words_(words) {}

    // What to announce of the change from the last moment to `now`; empty when nothing is.
    QString Next(const GameMoment& now);

private:
    const SpokenWords& words_;
    std::optional<GameMoment> last_;
    int32_t scoreAtClear_ = 0;
};
