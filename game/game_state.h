// The state of a game, held by the main window for the whole run and never saved.
#pragma once

#include "game/board_shape.h"

#include <cstdint>

// The values of PickState.
constexpr uint8_t kNoCardUp = 0;      // no card of the turn is up
constexpr uint8_t kFirstCardUp = 1;   // the first card of the turn is up
constexpr uint8_t kTurnResolving = 2; // both are up and the turn is being resolved

struct GameState {
    uint8_t CardFace[kCards] = {};   // face number 0..7 of the card at each board position
    uint8_t CardInPlay[kCards] = {}; // 1 while the card can be turned, 0 once its pair is taken
    uint8_t Playing = 0;             // 1 while a game runs and card clicks count
    uint8_t Life = 0;                // lives left in the stage, 0..7
    int32_t Score = 0;               // running score of the game
    uint8_t PickState = kNoCardUp;   // kNoCardUp, kFirstCardUp or kTurnResolving
    int16_t FirstPick = 0;           // position of the first card of the turn
    int16_t Stage = 0;               // stage on the board, 1 for a game's first board
};
