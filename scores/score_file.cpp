// score.dat at the path chosen at start-up: read into the table at start-up, written after every
// game over. Neither routine holds the file open while events are pumped. The path is bytes from
// start to end, so a folder named in any encoding is the folder it is.
#include "ui/platform/bounded_read.h"
#include "ui/platform/platform.h"
#include "scores/high_score_table.h"
#include "scores/score_format.h"
#include "scores/score_keeper.h"
#include "scores/score_location.h"

#include <QString>
#include <algorithm>
#include <cerrno>
#include <climits>
#include <cstdlib>
#include <cstring>
#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

// The game's own file is about 100 bytes; the bound leaves ample room for hand edits and keeps
// start-up quick and small whatever lies at the path (a huge file, a link to /dev/zero).
constexpr qint64 kMaxScoreFileBytes = 64 * 1024;

const QString kErrorTitle = QStringLiteral("エラー");

// The system's description of `error`, in the player's language.
QString describe(int error) {
    return QString::fromLocal8Bit(std::strerror(error));
}

// Of content longer than the bound, only the whole lines within it, so that a record cut off at
// the bound is not read as a shorter number.
QByteArray withinBound(QByteArray content) {
    if (content.size() > kMaxScoreFileBytes) {
        content.truncate(kMaxScoreFileBytes);
        content.truncate(std::max(content.lastIndexOf('\n'), content.lastIndexOf('\r')) + 1);
    }
    return content;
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

QByteArray folderOf(const QByteArray& path) {
    const qsizetype slash = path.lastIndexOf('/');
    if (slash < 0)
        return ".";
    return slash == 0 ? QByteArray("/") : path.left(slash);
}

QByteArray nameOf(const QByteArray& path) {
    return path.mid(path.lastIndexOf('/') + 1);
}

// Makes `folder` and any missing folders above it, private to the player as data folders are.
int makeFolders(const QByteArray& folder) {
    struct stat status {};
    if (stat(folder.constData(), &status) == 0)
        return S_ISDIR(status.st_mode) ? 0 : ENOTDIR;
    if (errno != ENOENT)
        return errno;
    const QByteArray parent = folderOf(folder);
    if (parent != folder) {
        if (const int error = makeFolders(parent))
            return error;
    }
    return mkdir(folder.constData(), 0700) == 0 || errno == EEXIST ? 0 : errno;
}

int writeAll(int fd, const std::string& content) {
    size_t done = 0;
    while (done < content.size()) {
        const ssize_t written = ::write(fd, content.data() + done, content.size() - done);
        if (written < 0 && errno == EINTR)
            continue;
        if (written < 0)
            return errno;
        done += size_t(written);
    }
    return 0;
}

// The new file is linked into the folder under a name the game alone gives: a dot, the file's
// name, a dot and the new file's inode number. A save that is killed between that link and the
// rename leaves such a file; the next save removes it, and only a file whose name and inode agree,
// which the player owns and which has no other link, is taken for one.
QByteArray temporaryName(const QByteArray& target, ino_t inode) {
    return JoinPath(folderOf(target),
                    "." + nameOf(target) + '.' + QByteArray::number(quint64(inode)));
}

void removeLeftovers(const QByteArray& target) {
    const QByteArray folder = folderOf(target);
    const QByteArray prefix = "." + nameOf(target) + '.';
    DIR* dir = opendir(folder.constData());
    if (!dir)
        return;
    while (const dirent* entry = readdir(dir)) {
        const QByteArray name(entry->d_name);
        if (!name.startsWith(prefix))
            continue;
        const QByteArray number = name.mid(prefix.size());
        bool isNumber = !number.isEmpty() && number[0] != '0';
        for (const char c : number)
            isNumber = isNumber && c >= '0' && c <= '9';
        const QByteArray path = JoinPath(folder, name.constData());
        struct stat status {};
        if (isNumber && lstat(path.constData(), &status) == 0 && S_ISREG(status.st_mode) &&
            QByteArray::number(quint64(status.st_ino)) == number && status.st_uid == geteuid() &&
            status.st_nlink == 1)
            unlink(path.constData());
    }
    closedir(dir);
}

// Writes the content over the file itself, for a file the player may write in a folder that
// takes no new file. The content is complete before the one write, and the file is cut after it.
int writeInPlace(const QByteArray& target, const std::string& content) {
    const int fd = ::open(target.constData(), O_WRONLY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0)
        return errno;
    int error = writeAll(fd, content);
    if (error == 0 && ftruncate(fd, off_t(content.size())) != 0)
        error = errno;
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (::close(fd) != 0 && error == 0)
        error = errno;
    return error;
}

// A new file in the target's folder that no one sees until it is linked: an unnamed one where
// the file system has them, otherwise one under the game's own temporary name.
int createUnlinked(const QByteArray& target, bool& named) {
    const QByteArray folder = folderOf(target);
    named = false;
    int fd = ::open(folder.constData(), O_TMPFILE | O_WRONLY | O_CLOEXEC, 0666);
    if (fd >= 0 || (errno != EOPNOTSUPP && errno != EISDIR && errno != EINVAL))
        return fd;
    const QByteArray draft =
        JoinPath(folder, "." + nameOf(target) + ".new" + QByteArray::number(getpid()));
    fd = ::open(draft.constData(), O_WRONLY | O_CREAT | O_EXCL | O_CLOEXEC, 0666);
    struct stat status {};
    if (fd < 0 || fstat(fd, &status) != 0 ||
        rename(draft.constData(), temporaryName(target, status.st_ino).constData()) != 0) {
        const int error = errno;
        if (fd >= 0) {
            unlink(draft.constData());
            ::close(fd);
        }
        errno = error;
        return -1;
    }
    named = true;
    return fd;
}

// Replaces the file at `target` by one holding `content`, or leaves it whole and returns errno
// of the step that failed. The new file takes the owner, group and mode of the one it replaces,
// as far as the process may set them.
int replaceFile(const QByteArray& target, const std::string& content) {
    if (target.isEmpty()) // no folder to keep the file in
        return ENOENT;
    if (const int error = makeFolders(folderOf(target)))
        return error;
    struct stat old {};
    const bool exists = stat(target.constData(), &old) == 0;
    if (!exists && errno != ENOENT)
        return errno;
    if (exists && S_ISDIR(old.st_mode))
        return EISDIR;
    if (exists && access(target.constData(), W_OK) != 0)
        return errno;
    removeLeftovers(target);
    bool named = false;
    const int fd = createUnlinked(target, named);
    if (fd < 0) {
        const int error = errno;
        return exists && (error == EACCES || error == EPERM) ? writeInPlace(target, content)
                                                             : error;
    }
    struct stat created {};
    fstat(fd, &created);
    const QByteArray temporary = temporaryName(target, created.st_ino);
    int error = writeAll(fd, content);
    if (error == 0 && exists) {
        // Either may be refused to a player who does not own the file; the content still counts.
        if (fchown(fd, old.st_uid, old.st_gid) != 0 && fchown(fd, uid_t(-1), old.st_gid) != 0) {
            // Neither the owner nor the group is kept: the file stays the player's.
        }
        (void)fchmod(fd, old.st_mode & 07777);
    }
    if (error == 0 && fsync(fd) != 0)
        error = errno;
    if (error == 0 && !named) {
        const QByteArray self = "/proc/self/fd/" + QByteArray::number(fd);
        if (linkat(AT_FDCWD, self.constData(), AT_FDCWD, temporary.constData(),
                   AT_SYMLINK_FOLLOW) == 0)
            named = true;
        else
            error = errno;
    }
    if (error == 0 && rename(temporary.constData(), target.constData()) != 0)
        error = errno;
    if (error != 0 && named)
        unlink(temporary.constData());
    ::close(fd);
    return error;
}

// A link to the file is saved through: the file it points to is replaced, the link stays.
QByteArray followLink(const QByteArray& path) {
    struct stat status {};
    if (lstat(path.constData(), &status) != 0 || !S_ISLNK(status.st_mode))
        return path;
    char* resolved = realpath(path.constData(), nullptr);
    if (!resolved)
        return path;
    const QByteArray target(resolved);
    std::free(resolved);
    return target;
}

} // namespace

void ScoreKeeper::Load() {
    const BoundedRead file = ReadBounded(scoreFile, kMaxScoreFileBytes, false);
    if (file.error != 0) {
        platform.MsgBox(describe(file.error), kErrorTitle);
        return;
    }
    const QByteArray content = withinBound(file.bytes);
    const std::vector<ScoreRecord> records = ParseScoreRecords(
        std::string_view(content.constData(), size_t(content.size())), kTableSlots);
    for (int slot = 0; slot < int(records.size()); ++slot) {
        storeInSlot(slot, records[slot]);
        platform.DoEvents();
    }
}

// The whole content is built, with the pumps, before the file is touched; it then replaces
// score.dat in one step, so an end of the program during a pump, a crash or a full disk leaves
// the previous file whole rather than a truncated one. Whenever the new content did not replace
// the file, the player is told why.
void ScoreKeeper::Save() {
    std::string content;
    for (int slot = 0; slot < kRanks; ++slot) {
        content += FormatScoreLine(recordOfSlot(slot));
        platform.DoEvents();
    }
    if (const int error = replaceFile(followLink(scoreFile), content))
        platform.MsgBox(describe(error), kErrorTitle);
}
