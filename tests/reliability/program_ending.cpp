// Ending the program from every state it can be in. Each case runs in a process of its own
// and must leave with exit status 0, with nothing on standard error. How fast it leaves is
// a benchmark figure (ending_ms), not a verdict here.
//
// The real program (build/app/vantrel) is driven from the inside by the ending script, a
// library loaded into it with LD_PRELOAD (see endingscript.cpp); both scripts here run on
// the one scripted driver (scriptdriver.h). "No more plays!" comes only
// after 5 x 36^13 tries, which no user waits for; those cases run the program's own start-up
// in a child of this test, with the odometer placed shortly before its last setting.

// own
#include "childprocess.h"
#include "scriptdriver.h"
#include "windowsystem.h"

// ui
#include "frmintro.h"
#include "frmmains.h"

// board
#include "board/rotations.h"

// text
#include "text/playexport.h"

// Qt
#include <QApplication>
#include <QCloseEvent>
#include <QDir>
#include <QFile>
#include <QMessageBox>
#include <QProcessEnvironment>
#include <QPushButton>
#include <QTemporaryDir>
#include <QTest>
#include <QWindow>

// Std
#include <algorithm>
#include <bit>
#include <cstdio>
#include <random>
#include <set>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

QString programPath;
QString scriptPath;

// The child's side of the "No more plays!" cases: the first load with the odometer placed
// near its end, and an ending with the message open or after it.
class NoMorePlaysCase {
public:
    NoMorePlaysCase(ui::frmIntro &chooser, const QString &ending) : chooser_(chooser), driver_(ending), ending_(ending)
    {
        build();
    }
    void start() { driver_.start(); }

private:
    static void click(QAbstractButton *button)
    {
        button->window()->activateWindow();
        QTest::mouseClick(button, Qt::LeftButton);
    }
    static QMessageBox *box() { return qobject_cast<QMessageBox *>(QApplication::activeModalWidget()); }
    ui::frmMainS *window() const { return chooser_.sequentialWindow(); }
    bool is(const char *ending) const { return ending_ == QLatin1String(ending); }

    void placeOdometer()
    {
        if (placed_ || !window() || !window()->search().isInitialised())
            return;
        // 36 x 36 tries before the last setting for hole 5.
        MoveSlotArray nearTheEnd;
        nearTheEnd.fill(36);
        nearTheEnd[1] = 1;
        nearTheEnd[2] = 1;
        window()->search().setOdometer(5, nearTheEnd);
        placed_ = true;
    }

    void build()
    {
        // The first load returns after "No more plays!" was acknowledged.
        driver_.then([this] {
            click(chooser_.cmdSequential);
            firstLoadReturned_ = true;
            driver_.expectAt(afterFirstLoad_, "the first load returned before the message was acknowledged");
            if (!driver_.ended() && (chooser_.isVisible() || !window()->isVisible()))
                driver_.fail(QStringLiteral("after the first load the chooser is open or the window closed"));
        });
        driver_.when([] { return box() != nullptr; }, [this] { withTheMessageOpen(); }, [this] { placeOdometer(); });
        if (is("closeChooser"))
            driver_.then([this] {
                if (chooser_.isVisible() || !box())
                    driver_.fail(QStringLiteral("closing the chooser closed \"No more plays!\" or left the chooser open"));
                else
                    click(box()->button(QMessageBox::Ok));
            });
        afterFirstLoad_ = driver_.next();
        driver_.when([this] { return firstLoadReturned_; }, {});
        if (is("okStopStartThenCloseS")) {
            // Stop shows the statistics; Start finds no setting left and shows the message again.
            driver_.now([this] {
                click(window()->cmdStopStart);
                click(window()->cmdStopStart);
                if (!driver_.ended())
                    driver_.fail(QStringLiteral("the second \"No more plays!\" returned"));
            });
            driver_.when([] { return box() != nullptr; }, [this] { closeTheWindow(); });
        } else {
            driver_.now([this] { closeTheWindow(); });
        }
    }

    void withTheMessageOpen()
    {
        if (is("closeS")) {
            closeTheWindow();
        } else if (is("exit")) {
            driver_.announce();
            click(chooser_.cmdExit);
        } else if (is("escape")) {
            driver_.announce();
            QWidget *focus = chooser_.focusWidget();
            QTest::keyClick(focus ? focus : &chooser_, Qt::Key_Escape);
        } else if (is("closeChooser")) {
            closeFromTheWindowSystem(&chooser_);
        } else {
            click(box()->button(QMessageBox::Ok));
        }
    }
    void closeTheWindow()
    {
        driver_.announce();
        closeFromTheWindowSystem(window());
    }

    ui::frmIntro &chooser_;
    ScriptDriver driver_;
    QString ending_;
    std::size_t afterFirstLoad_ = 0;
    bool firstLoadReturned_ = false;
    bool placed_ = false;
};

// A saved file read back: what is wrong with it, empty if nothing. The header, then plays 1
// to N in order, N at least the 100,000 the script waits for, each row whole.
QString savedPlaysProblem(const QString &path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return QStringLiteral("cannot be read");
    const QByteArray csv = file.readAll();
    if (!csv.startsWith("play,start_hole,move_1,") || !csv.endsWith('\n'))
        return QStringLiteral("no header, or no line break at the end");
    QList<QByteArray> lines = csv.split('\n');
    lines.removeLast();
    // A whole row has as many fields as the header names.
    const qsizetype columns = lines[0].split(',').size();
    for (qsizetype n = 1; n < lines.size(); ++n) {
        const QList<QByteArray> fields = lines[n].split(',');
        if (fields.size() != columns || fields[0].toLongLong() != n)
            return QStringLiteral("row %1 reads \"%2\"").arg(n).arg(QString::fromLatin1(lines[n]));
    }
    if (lines.size() - 1 < 100000)
        return QStringLiteral("%1 rows").arg(lines.size() - 1);
    return {};
}

// A file of plays as the program saves it: random plays from every start hole, each kept when
// it is new up to rotation. Returns the plays written, 0 when the file could not be.
std::int32_t writeDistinctPlays(const QString &path)
{
    JumpList jumps;
    BuildJumpList(jumps);
    StartRotationals startRotationals;
    BuildStartRotationals(startRotationals);
    Rotationals rotationals;
    BuildRotationals(rotationals);
    std::mt19937 draws(2027);
    std::set<std::vector<int>> seen;
    std::string csv(PlaysCsvHeader());
    std::int32_t written = 0;
    while (written < 3000) {
        PlayRecord play;
        play.StartHole = static_cast<Hole>(1 + draws() % HoleCount);
        Board board;
        SetStartPosition(board, play.StartHole);
        for (int slot = 1; jumps.legalJumps(board) != 0; ++slot) {
            std::uint64_t legal = jumps.legalJumps(board);
            for (auto skip = draws() % std::popcount(legal); skip > 0; --skip)
                legal &= legal - 1;
            const int jump = std::countr_zero(legal);
            jumps.apply(board, jump);
            play.Moves[slot] = jump;
        }
        play.PegsLeft = static_cast<std::int16_t>(CountPegs(board));
        play.EndBits = board.bits();
        // The play in each of its rotations: one is kept for all three.
        std::vector<int> smallest{play.StartHole};
        for (int slot = 1; slot <= MoveSlotCount; ++slot)
            smallest.push_back(play.Moves[slot]);
        for (int turn = 1; turn <= RotationCount; ++turn) {
            std::vector<int> form{startRotationals(turn, play.StartHole)};
            for (int slot = 1; slot <= MoveSlotCount; ++slot)
                form.push_back(play.Moves[slot] == 0 ? 0 : rotationals(turn, play.Moves[slot]));
            smallest = std::min(smallest, form);
        }
        if (!seen.insert(smallest).second)
            continue;
        AppendPlaysCsvRow(csv, ++written, play);
    }
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
                   file.write(csv.data(), static_cast<qint64>(csv.size())) == static_cast<qint64>(csv.size())
               ? written
               : 0;
}

// As main() runs the program.
int runNoMorePlaysChild(const QString &ending)
{
    QApplication::setQuitOnLastWindowClosed(false);
    ui::frmIntro chooser;
    chooser.showCentred();
    NoMorePlaysCase script(chooser, ending);
    script.start();
    return QApplication::exec();
}

} // namespace

class ProgramEnding : public QObject {
    Q_OBJECT

private slots:
    void endsFromEveryState_data()
    {
        QTest::addColumn<QString>("name");
        for (const char *ending : {"exit", "altX", "escape", "closeChooser"})
            QTest::newRow(qPrintable(QStringLiteral("-:chooser:%1").arg(QLatin1String(ending))))
                << QStringLiteral("-:chooser:%1").arg(QLatin1String(ending));
        for (const QString &window : {QStringLiteral("S"), QStringLiteral("R")}) {
            const QString close = QStringLiteral("close") + window;
            // While the first search runs, the chooser is still open.
            for (const char *state : {"setup", "running", "resumed"})
                for (const QString &ending :
                     {close, QStringLiteral("exit"), QStringLiteral("escape"), QStringLiteral("altX")}) {
                    const QString name = window + QLatin1Char(':') + QLatin1String(state) + QLatin1Char(':') + ending;
                    QTest::newRow(qPrintable(name)) << name;
                }
            // A save under way, started from the list while the first search runs: the ending
            // waits for it, or for its Cancel.
            if (window == QStringLiteral("R"))
                for (const QString &ending : {close, QStringLiteral("exit"), close + QStringLiteral("ThenCancel")}) {
                    const QString name = window + QStringLiteral(":saving:") + ending;
                    QTest::newRow(qPrintable(name)) << name;
                }
            // The chooser has closed.
            for (const char *state : {"stopped", "nested", "chooserClosed", "chooserClosedStopped"}) {
                const QString name = window + QLatin1Char(':') + QLatin1String(state) + QLatin1Char(':') + close;
                QTest::newRow(qPrintable(name)) << name;
            }
        }
        // Started with a file of plays: the random window alone, the file's plays in it.
        QTest::newRow("F:opened:closeR") << QStringLiteral("F:opened:closeR");
    }
    void endsFromEveryState()
    {
        QFETCH(QString, name);
        QVERIFY2(!programPath.isEmpty() && !scriptPath.isEmpty(), "start with --program PATH --script PATH");
        QString asanOptions = QProcessEnvironment::systemEnvironment().value(QStringLiteral("ASAN_OPTIONS"));
        // In a sanitizer build the script comes before the sanitizer's runtime in the load order.
        if (!asanOptions.isEmpty())
            asanOptions += QLatin1Char(':');
        asanOptions += QStringLiteral("verify_asan_link_order=0");
        // Where a save goes: the program must leave there the whole file of a save under way
        // when the ending came, and nothing else, not even part of a file.
        QTemporaryDir saveFolder;
        QVERIFY(saveFolder.isValid());
        // Started with a file of plays: the file, in a folder of its own.
        QTemporaryDir openFolder;
        QVERIFY(openFolder.isValid());
        QStringList arguments;
        std::int32_t openRows = 0;
        if (name.startsWith(QLatin1String("F:"))) {
            const QString path = openFolder.filePath(QStringLiteral("collection.csv"));
            openRows = writeDistinctPlays(path);
            QVERIFY(openRows > 0);
            arguments << path;
        }
        const ChildRun run = runChild(programPath, arguments, "ending: ",
                                      {QStringLiteral("LD_PRELOAD=") + scriptPath, QStringLiteral("ASAN_OPTIONS=") + asanOptions,
                                       QStringLiteral("VANTREL_ENDING_CASE=") + name,
                                       QStringLiteral("VANTREL_SAVE_TO=") + saveFolder.filePath(QStringLiteral("plays.csv")),
                                       QStringLiteral("VANTREL_OPEN_ROWS=") + QString::number(openRows)});
        qInfo("%s: ended %lld ms after the ending action", qPrintable(name), static_cast<long long>(run.msFromMarker));
        const QString faults = run.faults();
        QVERIFY2(faults.isEmpty(), qPrintable(name + QStringLiteral(": ") + faults));
        const QStringList left =
            QDir(saveFolder.path()).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
        const bool saved = name.contains(QLatin1String(":saving:")) && !name.endsWith(QLatin1String("ThenCancel"));
        QVERIFY2(left == (saved ? QStringList{QStringLiteral("plays.csv")} : QStringList()),
                 qPrintable(name + QStringLiteral(" left ") + left.join(QStringLiteral(", "))));
        if (saved) {
            const QString problem = savedPlaysProblem(saveFolder.filePath(QStringLiteral("plays.csv")));
            QVERIFY2(problem.isEmpty(), qPrintable(name + QStringLiteral(": ") + problem));
        }
    }

    void endsWithNoMorePlaysOpen_data()
    {
        QTest::addColumn<QString>("ending");
        // With the message open: the window closed, E&xit and Esc in the chooser, which is still
        // open since the first load has not returned; the chooser closed (the program goes on).
        // After the message: the window closed; and with the message shown again by a Start.
        for (const char *ending : {"closeS", "exit", "escape", "closeChooser", "okThenCloseS", "okStopStartThenCloseS"})
            QTest::newRow(ending) << QString::fromLatin1(ending);
    }
    void endsWithNoMorePlaysOpen()
    {
        QFETCH(QString, ending);
        const ChildRun run =
            runChild(QCoreApplication::applicationFilePath(), {QStringLiteral("--child"), ending}, "ending: ");
        qInfo("%s: ended %lld ms after the ending action", qPrintable(ending),
              static_cast<long long>(run.msFromMarker));
        const QString faults = run.faults();
        QVERIFY2(faults.isEmpty(), qPrintable(ending + QStringLiteral(": ") + faults));
    }
};

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QStringList arguments = app.arguments();
    if (arguments.size() == 3 && arguments[1] == QStringLiteral("--child"))
        return runNoMorePlaysChild(arguments[2]);
    QStringList rest;
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--program") && i + 1 < arguments.size())
            programPath = arguments[++i];
        else if (arguments[i] == QStringLiteral("--script") && i + 1 < arguments.size())
            scriptPath = arguments[++i];
        else
            rest << arguments[i];
    }
    app.setAttribute(Qt::AA_Use96Dpi, true);
    ProgramEnding test;
    return QTest::qExec(&test, rest);
}

#include "program_ending.moc"
