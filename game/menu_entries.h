// The entries of the menu, the control array mnuMenuItem, by index: the window builds them in this
// order and the game's handler receives these indices.
#pragma once

#include <cstdint>

enum MenuEntry : int16_t { kMenuStart = 0, kMenuHighScore = 1, kMenuSeparator = 2, kMenuExit = 3 };
constexpr int kMenuEntries = 4;
