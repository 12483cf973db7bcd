// score.dat in the program's own folder: read into the table at start-up, written after every
// game over. Neither routine holds the file open while events are pumped.
#include "scores/high_score_table.h"
#include "scores/score_format.h"
#include "scores/score_keeper.h"
#include "ui/platform.h"

#include <QFile>
#include <QSaveFile>
#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <optional>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The game's own file is about 100 bytes; the bound leaves ample room for hand edits and keeps
// start-up quick and small whatever lies at the path (a huge file, a link to /dev/zero).
constexpr qint64 kMaxScoreFileBytes = 64 * 1024;

const QString kErrorTitle = QStringLiteral("エラー");

QString scoreFilePath(Platform& platform) {
    QString path = platform.AppPath();
    if (!path.endsWith(QLatin1Char('/')))
        path += QLatin1Char('/');
    return path + QStringLiteral("score.dat");
}

// The file's bytes; of a file longer than the bound, only the whole lines within it, so that a
// record cut off at the bound is not read as a shorter number.
QByteArray readBounded(QFile& file) {
    QByteArray content = file.read(kMaxScoreFileBytes + 1);
    if (content.size() > kMaxScoreFileBytes) {
        content.truncate(kMaxScoreFileBytes);
        content.truncate(std::max(content.lastIndexOf('\n'), content.lastIndexOf('\r')) + 1);
    }
    return content;
}

// The bounded content of the file at `path`, or nothing with the system's description of why it
// cannot be opened. The open does not block, so a FIFO or a terminal put at the path cannot hold
// up start-up; a folder cannot be opened as the file.
std::optional<QByteArray> readScoreFile(const QString& path, QString& error) {
    const int fd = ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        error = QString::fromLocal8Bit(std::strerror(errno));
        return std::nullopt;
    }
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISDIR(status.st_mode)) {
        ::close(fd);
        error = QString::fromLocal8Bit(std::strerror(EISDIR));
        return std::nullopt;
    }
    QFile file;
    file.open(fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
    return readBounded(file);
}

ScoreRecord recordOfSlot(int slot) {
    return {Module1.RankStage[slot], Module1.RankScore[slot],
            Module1.RankPass[slot].toLatin1().toStdString()};
}

void storeInSlot(int slot, const ScoreRecord& record) {
    Module1.RankStage[slot] = record.stage;
    Module1.RankScore[slot] = record.score;
    Module1.RankPass[slot] = QString::fromLatin1(record.pass.data(), qsizetype(record.pass.size()));
}

} // namespace

void ScoreKeeper::Load() {
    QString error;
    const std::optional<QByteArray> content = readScoreFile(scoreFilePath(platform), error);
    if (!content) {
        platform.MsgBox(error, kErrorTitle);
        return;
    }
    const std::vector<ScoreRecord> records = ParseScoreRecords(
        std::string_view(content->constData(), size_t(content->size())), kTableSlots);
    for (int slot = 0; slot < int(records.size()); ++slot) {
        storeInSlot(slot, records[slot]);
        platform.DoEvents();
    }
}

// The new content replaces score.dat in one step, so an end of the program during a pump, a
// crash or a full disk leaves the previous file whole rather than a truncated one.
void ScoreKeeper::Save() {
    std::string content;
    for (int slot = 0; slot < kRanks; ++slot) {
        content += FormatScoreLine(recordOfSlot(slot));
        platform.DoEvents();
    }
    QSaveFile file(scoreFilePath(platform));
    if (!file.open(QIODevice::WriteOnly)) {
        platform.MsgBox(file.errorString(), kErrorTitle);
        return;
    }
    // commit() alone can report success after a short write, so every step is checked. Without
    // a commit the new file is discarded and score.dat stays as it was.
    const qint64 size = qint64(content.size());
    if (file.write(content.data(), size) == size && file.flush() &&
        file.error() == QFileDevice::NoError)
        file.commit();
}
