#pragma once

// What every monkey test executable shares: its set-up and its main().

// own
#include "commandline.h"
#include "windowsystem.h"

// ui
#include "solverwindow.h"
#include "translations.h"

// Qt
#include <QApplication>
#include <QTest>

namespace vantrel::reliability {

// As the program runs: it ends only by its own rules, in the user's language. The windows the
// monkeys make hand over at every pump point (monkeyOptions).
inline void initMonkeyTest()
{
    quietOffscreenNotices();
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installTranslations();
}

// main() of a monkey test: the monkey's own options (--seed, --actions, --trace) are taken
// out, the rest goes to Qt Test.
template <class Test> int monkeyTestMain(int argc, char **argv)
{
    QApplication app(argc, argv);
    app.setAttribute(Qt::AA_Use96Dpi, true);
    commandLine() = takeMonkeyArguments(app.arguments());
    Test test;
    return QTest::qExec(&test, commandLine().rest);
}

} // namespace vantrel::reliability
