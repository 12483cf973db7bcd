// A main window with its game on the virtual platform, started up from the project's pictures,
// with a score folder of its own and a replayable random stream.
#pragma once

#include "game/main_form.h"
#include "ui/main_window.h"
#include "virtual_platform.h"

#include <QTemporaryDir>

struct GameFixture {
    explicit GameFixture(uint64_t seed = 1, uint32_t clockStart = 0);
    ~GameFixture();

    bool showsBack(int position) const;
    bool showsFace(int position) const;

    QTemporaryDir scoreFolder;
    VirtualPlatform platform;
    MainWindow window;
    MainForm form{window, platform};
};
