// Tavelune: a pair-matching memory game. Loads the main window, runs its start-up and shows it.
#include "app/wiring.h"
#include "game/main_form.h"
#include "ui/main_window.h"
#include "ui/platform_qt.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("IPAexGothic"), 9));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/tavelune.png")));
    QtPlatform platform;
    MainWindow window;
    MainForm form(window, platform);
    ConnectEvents(window, form);
    form.Form_Load();
    window.show();
    return app.exec();
}
