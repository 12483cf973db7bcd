// Playing by keyboard: the board is one focus group that the arrows move through and that every
// menu command returning gives the focus back to; its ring shows while the keyboard is in use.
#include "ui/board_keys.h"
#include "ui/client_area.h"
#include "ui/main_window.h"

#include <QApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMenuBar>
#include <QShortcut>

namespace {

bool isModifierKey(int key) {
    return key == Qt::Key_Shift || key == Qt::Key_Control || key == Qt::Key_Alt ||
           key == Qt::Key_Meta || key == Qt::Key_AltGr;
}

} // namespace

void MainWindow::setUpKeyboard() {
    for (ImageControl* card : CardImage)
        card->installEventFilter(this);
    // Every key press and mouse click of the program tells whether the keyboard is in use.
    qApp->installEventFilter(this);
    // Alt opens the menu bar by itself (see the filter below for its menu); F10 as well.
    connect(new QShortcut(QKeySequence(Qt::Key_F10), this), &QShortcut::activated, this,
            [this] { menuBar()->setActiveAction(mnuMenu->menuAction()); });
}

int MainWindow::cardIndex(const QObject* object) const {
    for (int i = 0; i < int(CardImage.size()); ++i)
        if (CardImage[i] == object)
            return i;
    return -1;
}

void MainWindow::focusBoard() {
    // The high-score window has no owner, so on its closing nothing else gives the keyboard back.
    activateWindow();
    CardImage[focusCard_]->setFocus(Qt::OtherFocusReason);
}

void MainWindow::showFocusRing() {
    const ImageControl* card = CardImage[focusCard_];
    client_->SetFocusRing(keyboardInUse_ && card->hasFocus() ? card->geometry() : QRect());
}

bool MainWindow::eventFilter(QObject* watched, QEvent* event) {
    switch (event->type()) {
    case QEvent::KeyPress:
    case QEvent::ShortcutOverride: {
        const int key = static_cast<QKeyEvent*>(event)->key();
        // A modifier alone, as the Alt of a window switch, is not yet keyboard use.
        if (!keyboardInUse_ && !isModifierKey(key)) {
            keyboardInUse_ = true;
            showFocusRing();
        }
        // Escape closes the menu and goes straight back to the board, not to the menu bar.
        if (watched == mnuMenu && event->type() == QEvent::KeyPress && key == Qt::Key_Escape) {
            mnuMenu->hide();
            focusBoard();
            return true;
        }
        break;
    }
    case QEvent::KeyRelease:
        // Alt alone puts the menu bar in keyboard mode, where its title does not even light up;
        // the menu drops down as well, as it does for F10.
        if (static_cast<QKeyEvent*>(event)->key() == Qt::Key_Alt && menuBar()->hasFocus() &&
            menuBar()->activeAction() == mnuMenu->menuAction() && !mnuMenu->isVisible())
            menuBar()->setActiveAction(mnuMenu->menuAction());
        break;
    case QEvent::MouseButtonPress:
        if (keyboardInUse_) {
            keyboardInUse_ = false;
            showFocusRing();
        }
        break;
    case QEvent::FocusIn:
    case QEvent::FocusOut:
        if (const int card = cardIndex(watched); card >= 0) {
            if (event->type() == QEvent::FocusIn)
                focusCard_ = card;
            showFocusRing();
        }
        break;
    default:
        break;
    }
    return QMainWindow::eventFilter(watched, event);
}

void MainWindow::keyPressEvent(QKeyEvent* event) {
    const int from = cardIndex(focusWidget());
    const int to = from < 0 ? -1 : CardAfterKey(from, event->key(), event->modifiers());
    if (to < 0) {
        QMainWindow::keyPressEvent(event);
        return;
    }
    CardImage[to]->setFocus(Qt::OtherFocusReason);
}

bool MainWindow::focusNextPrevChild(bool) {
    // The board is the window's only focus group: Tab and Shift+Tab stay on it.
    focusBoard();
    return true;
}
