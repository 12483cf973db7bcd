// Every way a player turns a card, and a fixed game played up to a named state where one card is
// turned by one of them, so that a test can show that each way is a click in every state.
#pragma once

#include "game_fixture.h"

#include <QString>

// A game whose window is shown, active and wired to the game, as the program runs it.
struct Board : GameFixture {
    Board();
    int focusedCard() const;
    bool active = false;
};

// How a card is turned in a run: not at all, by a click of the mouse, by a key on it, or by the
// press action a screen reader calls.
enum Input { kNothing, kClick, kSpace, kReturn, kEnter, kPress };

void Turn(Board& board, int position, Input input);

// A card in play other than `a` and `b`.
int CardBesides(const MainForm& form, int a, int b);

// What the game shows at the end of a run begun at virtual time `start`: the state, the stage
// caption, the gauge, how long it took and whether the menu was left open.
QString Shown(const Board& board, uint64_t start);

// Plays a fixed game of seed 1 up to `state`, where a card is turned by `input`; returns what the
// game then shows. The states: "before the first Start", "a first card", "a second card that
// pairs", "a second card that differs", "the first card again", "a taken pair", "after game
// over", "in the mismatch wait", "in the stage clear at N" (ms after the last pair), "in the
// game-over pumps", "with the high-score window open". Any other name fails the test.
QString PlayTo(const QString& state, Input input);
