// The two states a life slot is drawn in; they index the icon and mask picture boxes.
#pragma once

#include <cstddef>

constexpr int kIconSize = 20; // only the top-left square of the life pictures is used

enum class LifeSlot { Alive = 0, Lost = 1 };

// The index of the icon and the mask of `state` among their picture boxes.
constexpr size_t PictureIndex(LifeSlot state) {
    return size_t(state);
}
