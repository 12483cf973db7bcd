// Tavelune: a pair-matching memory game. Loads the main window, runs its start-up and shows it.
#include "app/wiring.h"
#include "game/main_form.h"
#include "ui/game_font.h"
#include "ui/main_window.h"
#include "ui/platform_qt.h"

#include <QApplication>
#include <QDir>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    // The launcher's id: a Wayland compositor matches the window to the launcher and its icon.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.tavelune.tavelune"));
    QApplication::setFont(GameFont());
    QIcon icon;
    for (const QFileInfo& file : QDir(QStringLiteral(":/icons")).entryInfoList(QDir::Files))
        icon.addFile(file.filePath());
    QApplication::setWindowIcon(icon);
    QtPlatform platform;
    MainWindow window;
    MainForm form(window, platform);
    ConnectEvents(window, form);
    form.Form_Load();
    window.show();
    return app.exec();
}
