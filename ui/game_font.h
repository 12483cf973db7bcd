// The font of every text the game shows: IPAex Gothic, which the windows were laid out with, or any
// installed Japanese font when that one is missing.
#pragma once

#include <QFont>

QFont GameFont();
