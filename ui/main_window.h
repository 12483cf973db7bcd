// The main window and every control on it, placed as designed in twips. The hidden picture
// stores lie below the visible client area, where they are never seen.
#pragma once

#include "ui/image_control.h"
#include "ui/label.h"
#include "ui/picture_box.h"

#include <QMainWindow>
#include <array>
#include <memory>

class AnnouncementChannel;
class ClientArea;
class QAccessibleInterface;
class QAction;
class QMenu;

class MainWindow : public QMainWindow {
    Q_OBJECT
public:
    static constexpr int kClientWidth = 317;
    static constexpr int kClientHeight = 286;

    MainWindow();
    ~MainWindow() override;

    // Repaints the whole window now, without waiting for the event loop.
    void Refresh();

    // What the seven life slots read, as one object, to assistive technology.
    QString LifeGaugeName() const { return lifeGaugeName_; }
    void SetLifeGaugeName(const QString& name);

    // Tells a screen reader `text` at once, wherever the focus is; nothing for an empty text.
    void Announce(const QString& text);
    QAccessibleInterface* AnnouncementObject() const;
    // The locale of the texts given to a screen reader, as "ja_JP": what the application reports.
    void SetSpokenLocale(const QString& name);

    std::array<ImageControl*, 16> CardImage{};
    std::array<ImageControl*, 9> LoadImage{};
    std::array<PictureBox*, 7> LifePicture{};
    std::array<PictureBox*, 2> CharPicture{};
    std::array<PictureBox*, 2> MaskPicture{};
    Label* Label1 = nullptr;
    Label* Label2 = nullptr;
    Label* Label3 = nullptr;
    Label* Label4 = nullptr;
    Label* Label5 = nullptr;
    QMenu* mnuMenu = nullptr;
    std::array<QAction*, 4> mnuMenuItem{};

signals:
    void CardImageClick(int index);
    void mnuMenuItemClick(int index);
    void Unload();
    // What the board or the gauge shows has changed: sent once for any number of changes, from
    // the next pump of events, when they reach the screen.
    void DisplayChanged();

protected:
    void closeEvent(QCloseEvent* event) override;
    bool eventFilter(QObject* watched, QEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;

private:
    void createBoard(QWidget* client);
    void createPictureStores(QWidget* client);
    void createLabels(QWidget* client);
    void createMenu();
    void noteDisplayChange();

    QString lifeGaugeName_;
    std::unique_ptr<AnnouncementChannel> announcements_;
    bool displayChangePending_ = false;

    // Keyboard play: the board is one focus group, ringed while the keyboard is in use.
    void setUpKeyboard();
    void focusBoard();
    void showFocusRing();
    int cardIndex(const QObject* object) const;

    ClientArea* client_ = nullptr;
    int focusCard_ = 0;          // the card the board's focus is on, or goes back to
    bool keyboardInUse_ = false; // since the last key press and until a mouse click
    bool altTapped_ = false;     // Alt is down and no other key came since
};
