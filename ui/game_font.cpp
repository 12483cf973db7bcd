#include "ui/game_font.h"

#include <QFontDatabase>
#include <QStringList>

QFont GameFont() {
    // Asking for a missing family lets fontconfig choose by other criteria, often a font without
    // kana or kanji; a family that covers Japanese draws every text of the game itself.
    const QString preferred = QStringLiteral("IPAexGothic");
    const QStringList japanese = QFontDatabase::families(QFontDatabase::Japanese);
    const QString family =
        japanese.isEmpty() || japanese.contains(preferred) ? preferred : japanese.first();
    return QFont(family, 9);
}
