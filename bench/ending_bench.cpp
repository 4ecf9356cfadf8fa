// How fast the program ends from a running search: the real program, driven from the
// inside by the ending script (see tests/reliability/endingscript.cpp) to each state with
// a search running, and ended there in every way the user can. The figure is the worst of
// them, from the ending action to the end of the process.

// own
#include "figures.h"

// tests
#include "childprocess.h"

// Qt
#include <QCoreApplication>

// Std
#include <algorithm>

using namespace vantrel;

int main(int argc, char **argv)
{
    QCoreApplication app(argc, argv);
    QStringList cases;
    for (const QString &window : {QStringLiteral("S"), QStringLiteral("R")}) {
        const QString close = QStringLiteral("close") + window;
        for (const char *state : {"running", "resumed"})
            for (const QString &ending : {close, QStringLiteral("exit"), QStringLiteral("escape"), QStringLiteral("altX")})
                cases << window + QLatin1Char(':') + QLatin1String(state) + QLatin1Char(':') + ending;
        for (const char *state : {"nested", "chooserClosed"})
            cases << window + QLatin1Char(':') + QLatin1String(state) + QLatin1Char(':') + close;
    }
    qint64 worst = 0;
    for (const QString &name : cases) {
        const reliability::ChildRun run =
            reliability::runChild(QStringLiteral(VANTREL_PROGRAM), {}, "ending: ",
                                  {QStringLiteral("LD_PRELOAD=" VANTREL_ENDING_SCRIPT),
                                   QStringLiteral("VANTREL_ENDING_CASE=") + name});
        if (!run.faults().isEmpty()) {
            std::fprintf(stderr, "%s: %s\n", qPrintable(name), qPrintable(run.faults()));
            return 1;
        }
        worst = std::max(worst, run.msFromMarker);
    }
    bench::figure("ending_ms", static_cast<double>(worst), "ms");
    return 0;
}
