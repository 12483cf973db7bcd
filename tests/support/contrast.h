// Contrast as a reader with normal vision or with a red-green colour vision deficiency sees it.
#pragma once

#include <QColor>

enum class Vision { Normal, Protanopia, Deuteranopia };

// The colour as `vision` sees it.
QColor Seen(const QColor& colour, Vision vision);
// The contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) of their relative luminances,
// from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
