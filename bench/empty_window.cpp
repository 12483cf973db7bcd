// The least Qt program that opens a window of the game's shape: the same menu over a 317 x 286
// client area. The benchmark measures the game against it.
#include <QApplication>
#include <QMainWindow>
#include <QMenuBar>

int main(int argc, char** argv) {
    QApplication app(argc, argv);
    QApplication::setFont(QFont(QStringLiteral("IPAexGothic"), 9));
    QMainWindow window;
    window.setWindowTitle(QStringLiteral("Empty"));
    QMenu* menu = window.menuBar()->addMenu(QStringLiteral("ﾒﾆｭｰ"));
    menu->addAction(QStringLiteral("開始"));
    menu->addAction(QStringLiteral("ﾊｲｽｺｱ"));
    menu->addSeparator();
    menu->addAction(QStringLiteral("終了"));
    auto* client = new QWidget(&window);
    client->setFixedSize(317, 286);
    window.setCentralWidget(client);
    window.show();
    return app.exec();
}
