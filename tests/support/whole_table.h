// Whether a score file holds a whole table, as a save writes it, for the tests that run saves
// against one another.
#pragma once

#include <QByteArray>
#include <QList>

// The five scores of `content` when it is exactly five records as a save writes them; empty for
// any other content: a cut, doubled or damaged file.
QList<int> WholeTableScores(const QByteArray& content);
