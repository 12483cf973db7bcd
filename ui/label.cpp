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

QRect Label::placed(const QSize& size) const {
    QRect box(designed_.topLeft(), size);
    if (alignment() & Qt::AlignRight)
        box.moveRight(designed_.right());
    else if (alignment() & Qt::AlignHCenter)
        box.moveCenter(QPoint(designed_.center().x(), box.center().y()));
    return box;
}

void Label::fitToCaption() {
    setWordWrap(false);
    QRect box = placed(sizeHint());
    // A caption that would run past the window's right edge on one line, as the clear caption of
    // a stage of three digits or more, breaks at its spaces into lines that fit, each centred as
    // the one line was. Only a centred label can grow that far: a right-aligned one keeps its
    // designed right edge.
    const int edge = parentWidget()->width();
    if (box.right() >= edge) {
        const int room = 2 * (edge - designed_.center().x()) - 1;
        const int margins = box.width() - fontMetrics().horizontalAdvance(text());
        const int lines =
            fontMetrics()
                .boundingRect(QRect(0, 0, room - margins, edge), Qt::TextWordWrap, text())
                .width();
        setWordWrap(true);
        const int width = lines + margins;
        box = placed(QSize(width, heightForWidth(width)));
    }
    setGeometry(box);
}
