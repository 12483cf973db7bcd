"""A file as a test saw it: its bytes, and the inode and modification time that a write or a
replacement changes."""
import os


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
