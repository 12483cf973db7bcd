// The main form's high-score operations on the virtual platform, without a window or a board: an
// empty table, a score folder of its own and a generator that counts its seeds from `seed`.
#pragma once

#include "scores/score_keeper.h"
#include "virtual_platform.h"

#include <QTemporaryDir>

// What every fixture sets up: the platform, the score folder, and an empty table, since the
// table is the one global state of the program and no test may leave its entries to the next.
struct PlatformFixture {
    explicit PlatformFixture(uint64_t seed = 1, uint32_t clockStart = 0);
    ~PlatformFixture();

    QTemporaryDir scoreFolder;
    VirtualPlatform platform;
};

// The score file is chosen as start-up chooses it; the ranking reads the result from Score and
// Stage, as the game's state holds them.
struct ScoresFixture : PlatformFixture {
    explicit ScoresFixture(uint64_t seed = 1, uint32_t clockStart = 0);

    int32_t Score = 0;
    int16_t Stage = 0;
    ScoreKeeper keeper{platform, Score, Stage};
};
