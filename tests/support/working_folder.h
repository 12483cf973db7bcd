// Moves the process into another working folder while it lives, and back.
#pragma once

#include <QDir>

struct WorkingFolder {
    explicit WorkingFolder(const QString& folder) : home(QDir::currentPath()) {
        QDir::setCurrent(folder);
    }
    ~WorkingFolder() { QDir::setCurrent(home); }

    const QString home;
};
