// What the game draws stands apart for every eye: the texts and the menu on their grounds, the
// hearts on the felt and from each other, the focus ring, and the eight faces from each other and
// from the card, measured on the window's palette and the pictures of pic/ for normal vision, the
// three dichromacies and achromatopsia. Every row prints what it measured.
#include "contrast.h"
#include "game/faces.h"
#include "game/menu_entries.h"
#include "game_fixture.h"
#include "ui/client_area.h"
#include "ui/felt.h"

#include <QApplication>
#include <QMenu>
#include <QMenuBar>
#include <QtTest>
#include <functional>
#include <map>
#include <memory>

namespace {

// A measure against its goal: `margin` is the measured value over the least one that passes, for
// the worst case found, which `text` describes.
struct Measure {
    double margin;
    QString text;
};

QString ratioText(double ratio) {
    return QStringLiteral("%1 : 1").arg(ratio, 0, 'f', 2);
}

Measure ratioAtLeast(double least, const QColor& a, const QColor& b, Vision vision) {
    const double ratio = ContrastRatio(Seen(a, vision), Seen(b, vision));
    return {ratio / least, ratioText(ratio)};
}

// The lowest contrast of any of `pixels` against `ground`.
Measure lowestAgainst(double least, const QList<QColor>& pixels, const QColor& ground,
                      Vision vision) {
    Measure lowest{21, QString()};
    for (const QColor& pixel : pixels) {
        const double ratio = ContrastRatio(Seen(pixel, vision), Seen(ground, vision));
        if (ratio / least < lowest.margin)
            lowest = {ratio / least,
                      QStringLiteral("%1 at %2").arg(ratioText(ratio), pixel.name())};
    }
    return lowest;
}

// The colours of `image` by how many pixels have each, most first, without those in `leaveOut`.
QList<QColor> coloursByArea(const QImage& image, const QSet<QRgb>& leaveOut = {}) {
    std::map<QRgb, int> count;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (!leaveOut.contains(image.pixel(x, y)))
                ++count[image.pixel(x, y)];
    QList<std::pair<int, QRgb>> byArea;
    for (const auto& [colour, pixels] : count)
        byArea.append({pixels, colour});
    std::sort(byArea.begin(), byArea.end(), std::greater<>());
    QList<QColor> colours;
    for (const auto& [pixels, colour] : byArea)
        colours.append(QColor(colour));
    return colours;
}

QSet<QRgb> coloursOf(const QImage& image) {
    QSet<QRgb> colours;
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            colours.insert(image.pixel(x, y));
    return colours;
}

// A heart as a slot shows it: the pixels of its figure, those of them on its edge, and its fill,
// the colour most of the figure has.
struct Heart {
    QList<QColor> figure;
    QList<QColor> edge;
    QColor fill;
};

Heart heartIn(const PictureBox& slot) {
    const QImage& image = slot.hDC();
    const QRgb ground = kFelt.rgb();
    auto inFigure = [&](int x, int y) {
        return image.rect().contains(x, y) && image.pixel(x, y) != ground;
    };
    Heart heart;
    QImage figure(image.size(), QImage::Format_RGB32);
    figure.fill(ground);
    for (int y = 0; y < image.height(); ++y) {
        for (int x = 0; x < image.width(); ++x) {
            if (!inFigure(x, y))
                continue;
            heart.figure.append(image.pixelColor(x, y));
            figure.setPixel(x, y, image.pixel(x, y));
            if (!inFigure(x - 1, y) || !inFigure(x + 1, y) || !inFigure(x, y - 1) ||
                !inFigure(x, y + 1))
                heart.edge.append(image.pixelColor(x, y));
        }
    }
    const QList<QColor> byArea = coloursByArea(figure, {ground});
    heart.fill = byArea.value(0);
    return heart;
}

// A face as its picture shows it: the card's ground (the colour most of the card has), and the
// figure's fill and outline, the two colours most of the rest has, leaving out those of the card's
// frame and corners, which the back shares.
struct Face {
    QString name;
    QColor ground;
    QColor fill;
    QColor outline;
};

Face faceIn(const QImage& picture, const QSet<QRgb>& backColours, const FaceKind& kind) {
    const QList<QColor> byArea = coloursByArea(picture, backColours);
    return {QString::fromUtf8(kind.colour) + QString::fromUtf8(kind.shape), byArea.value(0),
            byArea.value(1), byArea.value(2)};
}

// Everything measured, as the game draws it: the window after a Start and one lost life, and
// the pictures of pic/.
struct Drawn {
    QColor felt, caption, ring;
    QPalette menuBar, menu, highScores;
    Heart live, lost;
    QList<Face> faces;
};

Drawn draw(GameFixture& fixture) {
    MainWindow& window = fixture.window;
    fixture.form.mnuMenuItem_Click(kMenuStart);
    fixture.form.LifeCheck();
    Drawn drawn;
    QWidget& client = *window.centralWidget();
    drawn.felt = client.palette().color(QPalette::Window);
    drawn.caption = window.Label1->palette().color(QPalette::WindowText);
    const QRect card = window.CardImage[0]->geometry();
    static_cast<ClientArea&>(client).SetFocusRing(card);
    drawn.ring = client.grab().toImage().pixelColor(card.topLeft() - QPoint(3, 3));
    drawn.menuBar = window.menuBar()->palette();
    drawn.menu = window.mnuMenu->palette();
    drawn.highScores = QApplication::palette();
    drawn.live = heartIn(*window.LifePicture[0]);
    drawn.lost = heartIn(*window.LifePicture[6]);

    const QString pic = SourceFolder() + QStringLiteral("/pic/%1.bmp");
    const QSet<QRgb> backColours = coloursOf(QImage(pic.arg(kBackPicture)));
    for (int n = 0; n < kFaces; ++n)
        drawn.faces.append(faceIn(QImage(pic.arg(n)), backColours, kFaceKinds[n]));
    return drawn;
}

// Every two distinct faces: a colour difference of 10 or a contrast ratio of 1.5 : 1.
Measure facesApart(const Drawn& drawn, Vision vision) {
    Measure worst{1e9, QString()};
    for (int i = 0; i < drawn.faces.size(); ++i) {
        for (int j = i + 1; j < drawn.faces.size(); ++j) {
            const QColor a = Seen(drawn.faces[i].fill, vision);
            const QColor b = Seen(drawn.faces[j].fill, vision);
            const double difference = DeltaE00(a, b), ratio = ContrastRatio(a, b);
            const double margin = std::max(difference / 10, ratio / 1.5);
            if (margin < worst.margin)
                worst = {margin, QStringLiteral("%1 / %2: ΔE00 %3, %4")
                                     .arg(drawn.faces[i].name, drawn.faces[j].name)
                                     .arg(difference, 0, 'f', 1)
                                     .arg(ratioText(ratio))};
        }
    }
    return worst;
}

// Every fill at 3 : 1 against the card's ground, or its outline at 3 : 1 there.
Measure figuresOnTheCard(const Drawn& drawn, Vision vision) {
    Measure worst{1e9, QString()};
    for (const Face& face : drawn.faces) {
        const QColor ground = Seen(face.ground, vision);
        const double fill = ContrastRatio(Seen(face.fill, vision), ground);
        const double outline = ContrastRatio(Seen(face.outline, vision), ground);
        const double margin = std::max(fill, outline) / 3;
        if (margin < worst.margin)
            worst = {margin, QStringLiteral("%1: fill %2, outline %3")
                                 .arg(face.name, ratioText(fill), ratioText(outline))};
    }
    return worst;
}

struct Check {
    const char* what;
    std::function<Measure(const Drawn&, Vision)> measure;
};

const Check kChecks[] = {
    {"texts on the felt",
     [](const Drawn& d, Vision v) { return ratioAtLeast(4.5, d.caption, d.felt, v); }},
    {"menu title and entries",
     [](const Drawn& d, Vision v) {
         return ratioAtLeast(4.5, d.menu.color(QPalette::WindowText),
                             d.menu.color(QPalette::Window), v);
     }},
    {"highlighted menu title",
     [](const Drawn& d, Vision v) {
         return ratioAtLeast(4.5, d.menuBar.color(QPalette::HighlightedText),
                             d.menuBar.color(QPalette::Highlight), v);
     }},
    {"highlighted menu entry",
     [](const Drawn& d, Vision v) {
         return ratioAtLeast(4.5, d.menu.color(QPalette::HighlightedText),
                             d.menu.color(QPalette::Highlight), v);
     }},
    {"high-score rows",
     [](const Drawn& d, Vision v) {
         return ratioAtLeast(4.5, d.highScores.color(QPalette::WindowText),
                             d.highScores.color(QPalette::Window), v);
     }},
    {"every pixel of the live heart against the slot",
     [](const Drawn& d, Vision v) { return lowestAgainst(3, d.live.figure, d.felt, v); }},
    {"the lost heart's outline against the slot",
     [](const Drawn& d, Vision v) { return lowestAgainst(3, d.lost.edge, d.felt, v); }},
    {"live heart against lost heart",
     [](const Drawn& d, Vision v) { return ratioAtLeast(3, d.live.fill, d.lost.fill, v); }},
    {"focus ring against the felt",
     [](const Drawn& d, Vision v) { return ratioAtLeast(3, d.ring, d.felt, v); }},
    {"every two faces apart", facesApart},
    {"every figure held on its card", figuresOnTheCard},
};

} // namespace

class ContrastTest : public QObject {
    Q_OBJECT
private slots:
    void initTestCase();
    void standsApart_data();
    void standsApart();

private:
    std::unique_ptr<GameFixture> fixture_;
    Drawn drawn_;
};

void ContrastTest::initTestCase() {
    fixture_ = std::make_unique<GameFixture>();
    drawn_ = draw(*fixture_);
    QCOMPARE(drawn_.faces.size(), kFaces);
    QVERIFY2(drawn_.live.figure.size() > 150 && drawn_.lost.figure.size() > 150,
             qPrintable(QStringLiteral("%1 and %2 heart pixels")
                            .arg(drawn_.live.figure.size())
                            .arg(drawn_.lost.figure.size())));
}

void ContrastTest::standsApart_data() {
    QTest::addColumn<int>("check");
    QTest::addColumn<int>("vision");
    for (int c = 0; c < int(std::size(kChecks)); ++c)
        for (Vision vision : kVisions)
            QTest::addRow("%s, %s", kChecks[c].what, VisionName(vision)) << c << int(vision);
}

void ContrastTest::standsApart() {
    QFETCH(int, check);
    QFETCH(int, vision);
    const Measure measured = kChecks[check].measure(drawn_, Vision(vision));
    qInfo("%-48s %-14s %s", kChecks[check].what, VisionName(Vision(vision)),
          qPrintable(measured.text));
    QVERIFY2(measured.margin >= 1, qPrintable(measured.text));
}

QTEST_MAIN(ContrastTest)
#include "test_contrast.moc"
