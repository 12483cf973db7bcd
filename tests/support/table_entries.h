// The high-score table written as text for tests: one entry a string "stage score pass", the
// pass left out when it is empty.
#pragma once

#include <QStringList>

// Empties the table, then fills its slots from the front with `entries`.
void FillTable(const QStringList& entries);
// The entry of `slot` as "stage score pass".
QString EntryText(int slot);
// Every slot, 0 to 5.
QStringList TableText();
