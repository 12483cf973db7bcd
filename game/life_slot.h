// The two states a life slot is drawn in; they index the icon and mask picture boxes.
#pragma once

#include <cstddef>

enum class LifeSlot { Alive = 0, Lost = 1 };
constexpr int kLifeSlotStates = 2;

// The index of the icon and the mask of `state` among their picture boxes.
constexpr size_t PictureIndex(LifeSlot state) {
    return size_t(state);
}
