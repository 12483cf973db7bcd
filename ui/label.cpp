#include "ui/label.h"

Label::Label(QWidget* parent, const QRect& geometry, Qt::Alignment alignment,
             const QString& caption)
    : QLabel(caption, parent), designed_(geometry) {
    setAlignment(alignment | Qt::AlignVCenter);
    setGeometry(geometry);
    fitToCaption();
}

void Label::SetCaption(const QString& caption) {
    if (caption == text())
        return;
    setText(caption);
    fitToCaption();
}

void Label::fitToCaption() {
    const QSize fitted = sizeHint();
    QRect box(designed_.topLeft(), fitted);
    if (alignment() & Qt::AlignRight)
        box.moveRight(designed_.right());
    else if (alignment() & Qt::AlignHCenter)
        box.moveCenter(QPoint(designed_.center().x(), box.center().y()));
    setGeometry(box);
}
