// The client area of the main window: the felt, and the ring that shows a keyboard player which
// card has the focus. The ring lies in the gap around the card, under the cards, so it never
// touches a card's own pixels.
#pragma once

#include <QWidget>

class ClientArea : public QWidget {
    Q_OBJECT
public:
    explicit ClientArea(QWidget* parent);

    // Rings the control at `card`, in the client area's coordinates; an empty rectangle shows
    // no ring.
    void SetFocusRing(const QRect& card);

protected:
    void paintEvent(QPaintEvent* event) override;

private:
    QRect ring_; // the outer edge of the ring, or empty
};
