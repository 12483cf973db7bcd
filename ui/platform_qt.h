// The real platform: the monotonic clock, a real sleep and Qt's event loop.
#pragma once

#include "ui/platform.h"

class QtPlatform final : public Platform {
public:
    uint32_t timeGetTime() override;
    void Sleep(uint32_t ms) override;
    void DoEvents() override;
    void MsgBox(const QString& text, const QString& title) override;
    void ShowModal(QDialog& dialog) override;
    [[noreturn]] void End() override;
    QByteArray AppPath() override;
    QByteArray Environment(const char* name) override;
};
