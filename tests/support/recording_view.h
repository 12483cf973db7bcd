// A view of the game that writes down what it is told, one line an operation, as another listener
// of the game (an announcer, say) would hear it.
#pragma once

#include "game/game_view.h"

#include <QStringList>
#include <map>

struct RecordingView : GameView {
    void ShowCard(int position, int store) override;
    void SetCaption(GameLabel label, const QString& caption) override;
    void SetLabelVisible(GameLabel label, bool visible) override;
    void DrawLifeSlot(int slot, LifeSlot state) override;
    void Refresh() override;
    void SetCardDescription(int position, const QString& description) override;
    void SetLifeGaugeName(const QString& name) override;

    QStringList calls;                     // every operation in order, as "caption 2 Stage1"
    std::map<int, int> cards;              // the store each card was last shown from
    std::map<GameLabel, QString> captions; // the last caption of each label
    std::map<int, QString> descriptions;   // the last description of each card
};
