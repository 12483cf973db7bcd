// A text label that sizes itself to its caption. It grows from the edge its text is aligned to,
// so a right-aligned number stays flush right and a centred caption stays centred; a caption too
// wide for the window on one line takes more lines.
#pragma once

#include <QLabel>

class Label : public QLabel {
    Q_OBJECT
public:
    Label(QWidget* parent, const QRect& geometry, Qt::Alignment alignment,
          const QString& caption = QString());

    void SetCaption(const QString& caption);
    // Whether the label is shown when its window is.
    void SetVisible(bool visible) { setHidden(!visible); }

private:
    // The box of `size` placed at the designed place, as the alignment keeps it.
    QRect placed(const QSize& size) const;
    void fitToCaption();

    QRect designed_;
};
