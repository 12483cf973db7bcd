// How a finished game's result enters the high-score table.
#include "scores/high_score_table.h"
#include "scores_fixture.h"
#include "table_entries.h"

#include <QtTest>

namespace {

constexpr uint64_t kFirstSeed = 1000;
constexpr int kReseedsPerPass = 6;

// `expected` with each pass "*n" replaced by the pass that the n-th write of the result made:
// every pass depends only on its six seeds, so it is made again from them.
QStringList withPassesOfWrites(QStringList expected) {
    for (QString& entry : expected) {
        QStringList fields = entry.split(' ');
        if (fields.size() < 3 || !fields[2].startsWith('*'))
            continue;
        VirtualPlatform platform;
        platform.nextSeed = kFirstSeed + kReseedsPerPass * (fields[2].mid(1).toInt() - 1);
        const int32_t score = 0;
        const int16_t stage = 0;
        fields[2] = ScoreKeeper(platform, score, stage).ChangePass(fields[1].toInt());
        entry = fields.join(' ');
    }
    return expected;
}

} // namespace

class RankingTest : public QObject {
    Q_OBJECT
private slots:
    void resultEntersTheTable_data();
    void resultEntersTheTable();
};

void RankingTest::resultEntersTheTable_data() {
    QTest::addColumn<QStringList>("before");
    QTest::addColumn<int>("score");
    QTest::addColumn<int>("stage");
    QTest::addColumn<bool>("startDuringFirstPump");
    QTest::addColumn<QStringList>("after");
    QTest::addColumn<int>("writes");

    const QStringList empty = {"0 0", "0 0", "0 0", "0 0", "0 0", "0 0"};
    const QStringList full = {"5 500 aaaaaa", "4 400 bbbbbb", "3 300 cccccc",
                              "2 200 dddddd", "1 100 eeeeee", "9 9999 spare"};
    QTest::newRow("an empty table gives the first result first place")
        << empty << 30 << 2 << false << QStringList{"2 30 *5", "0 0", "0 0", "0 0", "0 0", "0 0"}
        << 5;
    QTest::newRow("stage 1 with no points still enters an empty table")
        << empty << 0 << 1 << false << QStringList{"1 0 *5", "0 0", "0 0", "0 0", "0 0", "0 0"}
        << 5;
    QTest::newRow("an equal result goes below all its equals")
        << QStringList{"3 100 a", "2 50 b", "2 50 c", "1 10 d", "0 0", "0 0"} << 50 << 2 << false
        << QStringList{"3 100 a", "2 50 b", "2 50 c", "2 50 *2", "1 10 d", "0 0"} << 2;
    QTest::newRow("a tie in score goes to the higher stage")
        << QStringList{"5 100 a", "2 80 b", "1 60 c", "0 0", "0 0", "0 0"} << 80 << 3 << false
        << QStringList{"5 100 a", "3 80 *4", "2 80 b", "1 60 c", "0 0", "0 0"} << 4;
    QTest::newRow("a tie in score with a lower stage goes below")
        << QStringList{"5 100 a", "2 80 b", "1 60 c", "0 0", "0 0", "0 0"} << 80 << 1 << false
        << QStringList{"5 100 a", "2 80 b", "1 80 *3", "1 60 c", "0 0", "0 0"} << 3;
    QTest::newRow("below fifth place the table stays as it is")
        << full << 50 << 9 << false << full << 0;
    QTest::newRow("equal to fifth place the table stays as it is")
        << full << 100 << 1 << false << full << 0;
    QTest::newRow("a new best takes first place and fifth place drops out")
        << full << 600 << 1 << false << QStringList{"1 600 *5",     "5 500 aaaaaa", "4 400 bbbbbb",
                                                    "3 300 cccccc", "2 200 dddddd", "9 9999 spare"}
        << 5;
    QTest::newRow("scores and stages compare signed")
        << QStringList{"2 10 a", "1 0 b", "3 -20 c", "-1 -20 d", "0 -30 e", "0 0"} << -20 << 0
        << false << QStringList{"2 10 a", "1 0 b", "3 -20 c", "0 -20 *2", "-1 -20 d", "0 0"} << 2;
    // Each visit meets whatever its slot holds: the result is written twice more, and the
    // entries it copies down overwrite the ones below.
    QTest::newRow("a table out of order is not sorted first")
        << QStringList{"1 10 a", "2 500 b", "0 0", "3 300 c", "1 5 d", "0 0"} << 100 << 2 << false
        << QStringList{"2 100 *3", "1 10 a", "2 100 *2", "0 0", "2 100 *1", "0 0"} << 3;
    // A Start at the first pump begins a new game; the finished game's result still climbs to
    // its place instead of stopping in fifth place below the entries it beats.
    QTest::newRow("a game started during the ranking does not cut the result short")
        << QStringList{"3 100 a", "2 50 b", "1 20 c", "1 10 d", "0 0", "0 0"} << 500 << 4 << true
        << QStringList{"4 500 *5", "3 100 a", "2 50 b", "1 20 c", "1 10 d", "0 0"} << 5;
}

void RankingTest::resultEntersTheTable() {
    QFETCH(QStringList, before);
    QFETCH(int, score);
    QFETCH(int, stage);
    QFETCH(bool, startDuringFirstPump);
    QFETCH(QStringList, after);
    QFETCH(int, writes);
    ScoresFixture fixture(kFirstSeed);
    FillTable(before);
    fixture.Score = score;
    fixture.Stage = int16_t(stage);
    if (startDuringFirstPump) {
        fixture.platform.At(fixture.platform.Now(), [&] {
            fixture.Score = 0;
            fixture.Stage = 1;
        });
    }
    const int pumps = fixture.platform.pumps;

    fixture.keeper.HighScoreChange();

    QCOMPARE(fixture.platform.pumps - pumps, kRanks);
    QCOMPARE(fixture.platform.nextSeed - kFirstSeed, uint64_t(kReseedsPerPass * writes));
    const QStringList table = TableText();
    QCOMPARE(table, withPassesOfWrites(after));
}

QTEST_MAIN(RankingTest)
#include "test_ranking.moc"
