// Contrast and colour difference as a reader with normal vision, with one of the three
// dichromacies or with no colour vision at all sees them.
#pragma once

#include <QColor>

enum class Vision { Normal, Protanopia, Deuteranopia, Tritanopia, Achromatopsia };

inline constexpr Vision kVisions[] = {Vision::Normal, Vision::Protanopia, Vision::Deuteranopia,
                                      Vision::Tritanopia, Vision::Achromatopsia};

// The vision's name, as a table row or a failure message shows it.
const char* VisionName(Vision vision);
// The colour as `vision` sees it.
QColor Seen(const QColor& colour, Vision vision);
// The contrast ratio of two colours, (L1 + 0.05) / (L2 + 0.05) of their relative luminances,
// from 1 to 21.
double ContrastRatio(const QColor& a, const QColor& b);
// The CIEDE2000 colour difference of two sRGB colours, under the D65 white.
double DeltaE00(const QColor& a, const QColor& b);
