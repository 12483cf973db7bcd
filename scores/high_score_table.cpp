/*
 * Defines the shared table, its numbers zero and passes empty.
 */
#include "scores/high_score_table.h"

HighScoreTable Module1;
