// The two states a life slot is drawn in; they index the icon and mask picture boxes.
#pragma once

constexpr int kSlotAlive = 0;
constexpr int kSlotLost = 1;
