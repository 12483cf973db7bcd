"""A file as a test saw it: its bytes, and the inode and modification time that a write or a
replacement changes."""
import os
import re

from player import Failure

EMPTY_ENTRY = b" 0  0 \r\n"


class FileSnapshot:
    def __init__(self, path):
        self.path = path
        self.content, self.identity = self.read()

    def read(self):
        status = os.stat(self.path)
        with open(self.path, "rb") as file:
            return file.read(), (status.st_ino, status.st_mtime_ns)

    def unchanged(self):
        return self.read() == (self.content, self.identity)


RANKS = 5


def check_score_file(written, stage, score, kept=b""):
    """Fails unless `written`, score.dat after a game over at `stage` with `score` points, holds
    the lines of the results it held before (`kept`), then this result with a pass of six
    letters, then empty entries."""
    places = RANKS - 1 - kept.count(b"\n")
    entry = rb" %d  %d [a-z]{6}\r\n" % (stage, score)
    if re.fullmatch(re.escape(kept) + entry + re.escape(EMPTY_ENTRY) * places, written) is None:
        raise Failure(f"score.dat held {kept!r}; after a game over at stage {stage} with {score} "
                      f"points it holds {written!r}")


def expect_only_result(path, stage, score):
    """Fails unless a score file written from an empty table holds one result, stage and score with
    a pass of six letters, first and four empty places after it; returns its bytes."""
    content = FileSnapshot(path).content
    check_score_file(content, stage, score)
    return content
