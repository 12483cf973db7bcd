// Skips the running test function with `reason`, as QSKIP does; QSKIP with its message alone
// leaves the variadic part of the macro empty, which -Wpedantic warns about under clang.
#pragma once

#include <QTest>

#define TAVELUNE_SKIP(reason)                                                                      \
    do {                                                                                           \
        QTest::qSkip(reason, __FILE__, __LINE__);                                                  \
        return;                                                                                    \
    } while (false)
