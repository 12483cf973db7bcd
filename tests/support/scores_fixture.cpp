#include "scores_fixture.h"

#include "scores/high_score_table.h"

PlatformFixture::PlatformFixture(uint64_t seed, uint32_t clockStart) : platform(clockStart) {
    platform.appPath = scoreFolder.path();
    platform.nextSeed = seed;
    Module1 = HighScoreTable{};
}

PlatformFixture::~PlatformFixture() {
    Module1 = HighScoreTable{};
}
