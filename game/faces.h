// The eight card faces by number, each a colour and a shape: the picture tool draws face n in
// these, and a screen reader names it by them, as "赤い丸".
#pragma once

#include "game/board_shape.h"

struct FaceKind {
    const char* colour;
    const char* shape;
};

inline constexpr FaceKind kFaceKinds[kFaces] = {
    {"赤い", "丸"},       {"青い", "四角"},       {"黄色い", "三角"},   {"緑の", "ひし形"},
    {"オレンジの", "星"}, {"ピンクの", "ハート"}, {"水色の", "三日月"}, {"紫の", "十字"},
};
