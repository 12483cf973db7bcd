// Where score.dat lives: beside the program when the player can keep it there, otherwise in the
// player's own data folder.
#pragma once

#include <QByteArray>

class Platform;

// The path of the score file, as bytes, chosen once at start-up: score.dat in the program's
// folder when the player can write it there (the file is writable, or it does not exist and the
// folder is writable); otherwise $XDG_DATA_HOME/tavelune/score.dat, or
// ~/.local/share/tavelune/score.dat when that variable is unset or not absolute. The installed
// system package keeps it in that data folder always, root's included. Without a program folder
// and a home, the path is empty and cannot be opened.
QByteArray ChooseScoreFile(Platform& platform);

// The same choice, where the program folder `systemFolder` (that of the installed system package,
// empty when there is none) never holds score.dat, whoever can write it.
QByteArray ChooseScoreFile(Platform& platform, const QByteArray& systemFolder);

// `folder` and `name` joined by one separator.
QByteArray JoinPath(const QByteArray& folder, const char* name);
