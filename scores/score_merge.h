// What a save writes when another copy of the game saved score.dat after this copy read it: both
// copies' results, each once.
#pragma once

#include "scores/score_format.h"

#include <cstddef>
#include <vector>

// The table to write, `ranks` records. When the file's first `ranks` records are still those this
// copy read (or last wrote), `read`, the table is `ours` as it stands. Otherwise it is the file's
// records, into which each result of `ours` that is neither in `read` nor in the file is entered as
// the ranking enters a result: below every entry it does not rank above. A record is told from
// another by its stage, score and pass, so no result is entered twice; empty entries are no
// results.
std::vector<ScoreRecord> MergeSaves(const std::vector<ScoreRecord>& inFile,
                                    const std::vector<ScoreRecord>& read,
                                    const std::vector<ScoreRecord>& ours, size_t ranks);
