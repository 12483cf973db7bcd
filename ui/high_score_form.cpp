#include "ui/high_score_form.h"

#include "scores/high_score_table.h"
#include "ui/label.h"
#include "ui/twips.h"

#include <QPushButton>

HighScoreForm::HighScoreForm() {
    setWindowTitle(QStringLiteral("HighScore"));
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setWindowModality(Qt::ApplicationModal);
    setFixedSize(kClientWidth, kClientHeight);

    OKButton = new QPushButton(QStringLiteral("OK"), this);
    OKButton->setGeometry(TwipsRect(1080, 2280, 975, 375));
    OKButton->setDefault(true);
    connect(OKButton, &QPushButton::clicked, this, &QDialog::accept);
    for (int i = 0; i < kRanks; ++i) {
        HighStagelabel[i] =
            new Label(this, TwipsRect(120, 240 + 360 * i, 1215, 255), Qt::AlignLeft);
        Scorelabel[i] = new Label(this, TwipsRect(1440, 240 + 360 * i, 1575, 255), Qt::AlignRight);
    }
    OKButton->setFocus();
    Form_Load();
}

void HighScoreForm::Form_Load() {
    for (int i = 0; i < kRanks; ++i) {
        HighStagelabel[i]->SetCaption(QString::number(i + 1) + QStringLiteral("位  ") +
                                      QStringLiteral("  Stage ") +
                                      QString::number(Module1.RankStage[i]));
        Scorelabel[i]->SetCaption(QString::number(Module1.RankScore[i]) + QStringLiteral(" 点"));
    }
}
