// Open Plays… in the random window: a saved collection read back, the search going on from
// there with only plays new to it all; a file with a fault refused whole with its line and
// the window as it was; a large file read while the event loop turns, and a cancel.

// own
#include "playchecks.h"
#include "uitesting.h"

// ui
#include "frmfilter.h"
#include "frmmainr.h"
#include "frmprogress.h"
#include "openplays.h"
#include "playlistactions.h"
#include "playfilter.h"
#include "playlistmodel.h"
#include "playopener.h"
#include "texts.h"

// board
#include "board/packedplay.h"

// search
#include "search/plays/playclasses.h"

// text
#include "text/playexport.h"

// Qt
#include <QElapsedTimer>
#include <QFile>
#include <QMessageBox>
#include <QProgressDialog>
#include <QSignalSpy>
#include <QTemporaryDir>

// Std
#include <functional>
#include <set>
#include <string>
#include <vector>

using namespace vantrel;
using namespace vantrel::uitest;

namespace {

constexpr int OpenGuardMs = uitest::HangGuardMs;

std::uint32_t classOf(const ui::frmMainR &window, const PlayRecord &play)
{
    return PlayClasses::classOf(window.search().classes()->word(PackedOf(testing::withEnd(play))));
}

// What the window holds: its plays in order, and its tallies.
struct Holding {
    std::vector<PlayRecord> plays;
    PegTally tally;
    int rows = 0;
    friend bool operator==(const Holding &, const Holding &) = default;
};

Holding holdingOf(ui::frmMainR &window)
{
    window.bringUpToDate();
    Holding holding;
    const Recording &recording = window.search().recording();
    for (std::int32_t n = 1; n <= recording.PlayCount(); ++n)
        holding.plays.push_back(recording.log[n]);
    holding.tally = recording.tally;
    holding.rows = window.playListModel()->rowCount();
    return holding;
}

bool writeFile(const QString &path, const std::string &bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly) &&
           file.write(bytes.data(), static_cast<qint64>(bytes.size())) == static_cast<qint64>(bytes.size());
}

// Opens the file into the window and waits until its plays are in or it is refused.
bool openInto(ui::frmMainR &window, const QString &path)
{
    ui::OpenPlays *open = window.openPlays();
    open->setFileChooser([&](QWidget *) { return path; });
    open->action()->trigger();
    return QTest::qWaitFor([&] { return !open->busy(); }, OpenGuardMs);
}

} // namespace

class OpenPlaysTest : public QObject {
    Q_OBJECT

    // A random window stopped with at least `plays` plays.
    static bool recordPlays(ui::frmMainR &window, std::int32_t plays)
    {
        return runUntil(window, [&] { return window.search().recording().PlayCount() >= plays; });
    }

private slots:
    void initTestCase() { initWindowTest(); }

    // Saved from one window with Save Plays As…, opened in another that has plays of its own:
    // the file's plays follow them, those it had left out, and the search goes on recording only
    // plays new to the whole collection. Opened into a window before its first load, as the
    // command line does, a full save comes back with its own numbers.
    void aSavedCollectionGoesOnInAnotherWindow()
    {
        ui::frmMainR first{std::optional<std::uint32_t>(7), 2, testOptions()};
        QVERIFY(recordPlays(first, 3000));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        ui::PlayListActions *actions = first.playListActions();
        actions->setFileChooser([&](QWidget *) { return path; });
        actions->saveAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!actions->saver(), OpenGuardMs);
        const Holding saved = holdingOf(first);

        ui::frmMainR second{std::optional<std::uint32_t>(8), 2, testOptions()};
        QVERIFY(recordPlays(second, 500));
        const Holding own = holdingOf(second);
        std::set<std::uint32_t> ownClasses;
        for (const PlayRecord &play : own.plays)
            ownClasses.insert(classOf(second, play));
        // The list's filter set before the file comes: its plays that match join those shown.
        ui::PlayFilter oneLeft;
        oneLeft.pegs = ui::PlayFilter::Pegs::One;
        second.filterWindow()->setFilter(oneLeft);
        ui::OpenPlays *open = second.openPlays();
        open->setChunkBytes(4096);
        open->setPlaysPerTurn(700);
        QVERIFY(openInto(second, path));
        QVERIFY(!second.findChild<QMessageBox *>(QStringLiteral("openFailedBox")));

        std::vector<PlayRecord> expected = own.plays;
        std::set<std::uint32_t> collection = ownClasses;
        for (const PlayRecord &play : saved.plays)
            if (collection.insert(classOf(second, play)).second)
                expected.push_back(play);
        QVERIFY(expected.size() < own.plays.size() + saved.plays.size()); // some were in both
        const Holding opened = holdingOf(second);
        QCOMPARE(opened.plays.size(), expected.size());
        QVERIFY(opened.plays == expected);
        QCOMPARE(open->lastAdded(), static_cast<std::int32_t>(expected.size() - own.plays.size()));
        std::vector<std::int32_t> oneLeftPlays;
        for (std::size_t i = 0; i < expected.size(); ++i)
            if (expected[i].PegsLeft == 1)
                oneLeftPlays.push_back(static_cast<std::int32_t>(i + 1));
        QVERIFY(oneLeftPlays.size() > 1);
        QCOMPARE(opened.rows, static_cast<int>(oneLeftPlays.size()));
        QVERIFY(second.playListModel()->shownPlays() == oneLeftPlays);
        second.filterWindow()->clear();
        QCOMPARE(holdingOf(second).rows, static_cast<int>(expected.size()));
        PegTally recount;
        for (const PlayRecord &play : expected)
            recount.count(play.PegsLeft);
        QVERIFY(opened.tally == recount);
        QCOMPARE(second.search().pipeline()->classesFound(), static_cast<std::uint64_t>(expected.size()));
        // The progress window and its estimate count them as found.
        ui::frmProgress *progress = second.progressWindow();
        progress->open();
        QTRY_VERIFY_WITH_TIMEOUT((progress->refresh(), progress->countedPlays() == static_cast<std::int32_t>(expected.size()) &&
                                                           progress->figures().playsToGo.has_value()),
                                 OpenGuardMs);
        QVERIFY(progress->figures().found == recount);
        progress->hide();

        // The search goes on: only plays new to the whole collection.
        const std::uint64_t madeAtOpen = second.search().playsTaken();
        QVERIFY(recordPlays(second, static_cast<std::int32_t>(expected.size()) + 300));
        QVERIFY(second.search().playsTaken() > madeAtOpen);
        const Recording &recording = second.search().recording();
        for (std::int32_t n = static_cast<std::int32_t>(expected.size()) + 1; n <= recording.PlayCount(); ++n)
            QVERIFY2(collection.insert(classOf(second, recording.log[n])).second, qPrintable(QString::number(n)));

        // Before the first load: the file's plays are plays 1 to N, as saved.
        ui::frmMainR third{std::optional<std::uint32_t>(9), 2, testOptions()};
        third.openPlays()->openFile(path);
        {
            // The turns are counted once the file is in; until then the time is a hang guard only.
            QElapsedTimer opening;
            opening.start();
            DuringEvents events(
                [&] {
                    if (!third.openPlays()->busy() && third.search().recording().PlayCount() > saved.rows + 10) {
                        clickStop(third);
                        return true;
                    }
                    if (!third.openPlays()->busy() || opening.elapsed() < OpenGuardMs)
                        return false;
                    clickStop(third);
                    return true;
                },
                [&] { clickStop(third); }, 100000, [&] { return !third.openPlays()->busy(); });
            third.showFromChooser();
            QVERIFY(events.done() && !third.openPlays()->busy());
        }
        for (std::int32_t n = 1; n <= static_cast<std::int32_t>(saved.plays.size()); ++n)
            QVERIFY2(third.search().recording().log[n] == saved.plays[static_cast<std::size_t>(n - 1)],
                     qPrintable(QString::number(n)));
    }

    // Each fault of a small file: refused whole with its line and why, and the window as it was.
    void aFileWithAFaultIsRefusedWithItsLine_data()
    {
        QTest::addColumn<QString>("change");
        QTest::newRow("a hand-edited cell") << QStringLiteral("cell");
        QTest::newRow("a move that is not legal") << QStringLiteral("illegal");
        QTest::newRow("a jump left at the end") << QStringLiteral("short");
        QTest::newRow("pegs left that disagree") << QStringLiteral("pegs");
        QTest::newRow("holes that disagree") << QStringLiteral("holes");
        QTest::newRow("a duplicate up to rotation") << QStringLiteral("rotated");
        QTest::newRow("play numbers out of order") << QStringLiteral("order");
        QTest::newRow("a header that is not ours") << QStringLiteral("header");
        QTest::newRow("a truncated last line") << QStringLiteral("truncated");
        QTest::newRow("a file of another program") << QStringLiteral("other");
        QTest::newRow("an empty file") << QStringLiteral("empty");
        QTest::newRow("a line far too long") << QStringLiteral("long");
        QTest::newRow("no such file") << QStringLiteral("missing");
    }
    void aFileWithAFaultIsRefusedWithItsLine()
    {
        QFETCH(QString, change);
        ui::frmMainR window{std::optional<std::uint32_t>(7), 0, testOptions()};
        QVERIFY(recordPlays(window, 200));
        const Holding before = holdingOf(window);
        const JumpList &jumps = window.search().jumpList();
        const Recording &recording = window.search().recording();

        // Plays 1 to 5 of another seed's window, not in this one.
        ui::frmMainR other{std::optional<std::uint32_t>(1234), 0, testOptions()};
        QVERIFY(recordPlays(other, 5));
        std::vector<PlayRecord> plays;
        for (std::int32_t n = 1; n <= 5; ++n)
            plays.push_back(other.search().recording().log[n]);
        const auto rowOf = [](std::int32_t number, const PlayRecord &play) {
            std::string row;
            AppendPlaysCsvRow(row, number, play);
            return row;
        };
        const auto fileOf = [&](const std::vector<std::string> &rows) {
            std::string file(PlaysCsvHeader());
            for (const std::string &row : rows)
                file += row;
            return file;
        };
        std::vector<std::string> rows;
        for (std::int32_t n = 1; n <= 5; ++n)
            rows.push_back(rowOf(n, plays[static_cast<std::size_t>(n - 1)]));
        const auto field = [](const std::string &row, int column) {
            std::size_t at = 0;
            for (int c = 1; c < column; ++c)
                at = row.find(',', at) + 1;
            return std::pair(at, row.find_first_of(",\n", at) - at);
        };
        const auto setField = [&](std::string &row, int column, const std::string &text) {
            const auto [at, size] = field(row, column);
            row.replace(at, size, text);
        };

        std::string bytes;
        QString reason;
        const auto problem = [](std::int64_t line, PlaysCsvFault fault, const char *column, std::int32_t value = 0) {
            PlaysCsvProblem p;
            p.fault = fault;
            p.value = value;
            return ui::Texts::csvProblem(line, p, QString::fromLatin1(column), 30);
        };
        if (change == QLatin1String("cell")) {
            setField(rows[2], 4, "7a");
            bytes = fileOf(rows);
            reason = problem(4, PlaysCsvFault::NotANumber, "move_2");
        } else if (change == QLatin1String("illegal")) {
            // At the start only the start hole is empty: a jump into another hole is not legal.
            int jump = 1;
            while (jumps[jump].To == plays[1].StartHole)
                ++jump;
            setField(rows[1], 3, std::to_string(jump));
            bytes = fileOf(rows);
            reason = problem(3, PlaysCsvFault::IllegalMove, "move_1", jump);
        } else if (change == QLatin1String("short")) {
            // Without its last move the play ends where that move was still possible.
            const int moves = plays[3].moveCount();
            setField(rows[3], 2 + moves, "0");
            bytes = fileOf(rows);
            reason = problem(5, PlaysCsvFault::JumpLeft, "pegs_left");
        } else if (change == QLatin1String("pegs")) {
            setField(rows[0], 16, std::to_string(plays[0].PegsLeft + 1));
            bytes = fileOf(rows);
            reason = problem(2, PlaysCsvFault::PegsLeft, "pegs_left", plays[0].PegsLeft);
        } else if (change == QLatin1String("holes")) {
            setField(rows[4], 17, "1-2-4");
            if (plays[4].Moves[1] == 1)
                setField(rows[4], 17, "4-2-1");
            bytes = fileOf(rows);
            reason = problem(6, PlaysCsvFault::MoveHoles, "move_1_holes");
        } else if (change == QLatin1String("rotated")) {
            const PlayClasses &classes = *window.search().classes();
            const std::uint32_t word = classes.word(PackedOf(testing::withEnd(plays[1])));
            const PackedPlay turned = classes.play((word & ~3u) | ((word + 1) % 3));
            const PlayRecord rotated = RecordOf(turned);
            QCOMPARE(rotated.PegsLeft, plays[1].PegsLeft);
            QVERIFY(!(rotated == plays[1]));
            rows.push_back(rowOf(6, rotated));
            bytes = fileOf(rows);
            reason = ui::Texts::csvDuplicate(7, 3);
        } else if (change == QLatin1String("order")) {
            setField(rows[3], 1, "2");
            bytes = fileOf(rows);
            reason = problem(5, PlaysCsvFault::PlayNumberOrder, "play", 3);
        } else if (change == QLatin1String("header")) {
            bytes = "number,start,moves\n" + rows[0];
            reason = problem(1, PlaysCsvFault::NotOurHeader, "");
        } else if (change == QLatin1String("truncated")) {
            bytes = fileOf(rows);
            bytes.resize(bytes.size() - 5);
            reason = problem(6, PlaysCsvFault::Truncated, "");
        } else if (change == QLatin1String("other")) {
            bytes = std::string("\x89PNG\r\n\x1a\n\0\0\0\rIHDR", 16);
            reason = problem(1, PlaysCsvFault::NotOurHeader, "");
        } else if (change == QLatin1String("empty")) {
            reason = problem(1, PlaysCsvFault::Empty, "");
        } else if (change == QLatin1String("long")) {
            bytes = fileOf({rows[0], std::string(1 << 20, '9') + "\n"});
            reason = problem(3, PlaysCsvFault::TooLong, "");
        }
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        if (change != QLatin1String("missing")) {
            QVERIFY(writeFile(path, bytes));
        } else {
            QFile missing(path);
            QVERIFY(!missing.open(QIODevice::ReadOnly));
            reason = ui::Texts::fileUnreadable(missing.errorString());
        }
        QVERIFY(!reason.isEmpty());

        QVERIFY(openInto(window, path));
        auto *box = window.findChild<QMessageBox *>(QStringLiteral("openFailedBox"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
        QCOMPARE(box->informativeText(), reason + QLatin1Char('\n') + ui::Texts::nothingAdded());
        QVERIFY(holdingOf(window) == before);
        QCOMPARE(window.search().pipeline()->classesFound(), static_cast<std::uint64_t>(recording.PlayCount()));
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!window.findChild<QMessageBox *>(QStringLiteral("openFailedBox")));
        // The search goes on as before.
        QVERIFY(!window.search().stepsHeld());
        QVERIFY(recordPlays(window, before.rows + 10));
    }

    // A file read in many turns of the event loop while the search waits; a cancel leaves
    // the window as it was and lets the search go on.
    void aLargeFileIsReadInTurnsAndCanBeCanceled()
    {
        ui::frmMainR source{std::optional<std::uint32_t>(11), 2, testOptions()};
        QVERIFY(recordPlays(source, 4000));
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        std::string bytes(PlaysCsvHeader());
        AppendPlaysCsvRows(bytes, source.search().recording().log, 1, source.search().recording().PlayCount());
        QVERIFY(writeFile(path, bytes));

        ui::frmMainR window{std::optional<std::uint32_t>(12), 2, testOptions()};
        QVERIFY(recordPlays(window, 100));
        const Holding before = holdingOf(window);
        ui::OpenPlays *open = window.openPlays();
        open->setChunkBytes(1024);
        open->setChunksPerTurn(1);
        open->setFileChooser([&](QWidget *) { return path; });
        // While the search runs: it waits for the file, and a cancel lets it go on.
        int turns = 0;
        qint64 readAtCancel = 0;
        std::uint64_t madeWhileOpening = 0;
        bool opened = false;
        QVERIFY(runUntil(window, [&] {
            if (!opened) {
                opened = true;
                open->action()->trigger();
                madeWhileOpening = window.search().playsTaken();
                return false;
            }
            if (ui::PlayOpener *opener = open->opener()) {
                ++turns;
                if (window.search().playsTaken() != madeWhileOpening)
                    return true; // fails below: the search made plays while held
                if (opener->bytesRead() >= 40 * 1024 && readAtCancel == 0) {
                    readAtCancel = opener->bytesRead();
                    opener->cancel();
                }
                return false;
            }
            return readAtCancel > 0 && window.search().playsTaken() > madeWhileOpening + 50;
        }));
        QVERIFY(readAtCancel > 0 && readAtCancel < static_cast<qint64>(bytes.size()));
        QVERIFY(turns >= 40);
        QVERIFY(!open->busy());
        QVERIFY(!window.findChild<QMessageBox *>(QStringLiteral("openFailedBox")));
        const Holding after = holdingOf(window);
        QVERIFY(after.plays.size() >= before.plays.size());
        QVERIFY(std::equal(before.plays.begin(), before.plays.end(), after.plays.begin()));
        // Only the search's own plays came after: none of the file's classes came from it.
        QVERIFY(window.search().pipeline()->classesFound() == static_cast<std::uint64_t>(after.plays.size()));
    }
};

QTEST_MAIN(OpenPlaysTest)
#include "openplays_test.moc"
