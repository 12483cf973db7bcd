// The green felt the board lies on: the window's background, the blank life slots and the corners
// of the card pictures outside their rounded edge.
#pragma once

#include <QColor>

inline const QColor kFelt(0x1f, 0x4e, 0x3d);
