// What the user takes away from the list of plays: "Copy Play" and the copy key, and
// "Save Plays As…", which writes the plays of that moment to a CSV file in chunks while the
// search goes on, and leaves no partial file after a failure, a cancel or the program's end.

// own
#include "playchecks.h"
#include "reliability/windowsystem.h"
#include "uitesting.h"

// ui
#include "frmendings.h"
#include "frmfilter.h"
#include "frmintro.h"
#include "frmmainr.h"
#include "frmprogress.h"
#include "frmmains.h"
#include "openplays.h"
#include "playlistactions.h"
#include "playsaver.h"
#include "programend.h"
#include "texts.h"

// text
#include "text/playexport.h"

// Qt
#include <QAction>
#include <QClipboard>
#include <QContextMenuEvent>
#include <QDir>
#include <QEventLoop>
#include <QFile>
#include <QFileDialog>
#include <QFileInfo>
#include <QGuiApplication>
#include <QItemSelectionModel>
#include <QLineEdit>
#include <QMenu>
#include <QMessageBox>
#include <QProgressDialog>
#include <QPushButton>
#include <QRegularExpression>
#include <QSaveFile>
#include <QSignalSpy>
#include <QTemporaryDir>

// Std
#include <functional>
#include <memory>
#include <new>
#include <optional>
#include <vector>

using namespace vantrel;
using namespace vantrel::uitest;
using vantrel::reliability::closeFromTheWindowSystem;
using vantrel::testing::playOf;

namespace {

constexpr std::uint32_t Seed = 7;
// Small chunks, so that even a short log takes many turns of the event loop.
constexpr int SmallChunk = 97;
// A generous hang guard, not a measure of speed.
constexpr int SaveGuardMs = uitest::HangGuardMs;

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot be read>");
}

// Every entry of a folder, hidden ones too: a save leaves nothing but its file.
QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// The CSV read back as a program would: what is wrong with it against plays 1 to count of
// the log, in play order; empty if nothing.
QString csvProblem(const QByteArray &csv, const PlayLog &log, std::int32_t count)
{
    JumpList jumps;
    BuildJumpList(jumps);
    QList<QByteArray> lines = csv.split('\n');
    if (lines.isEmpty() || !lines.last().isEmpty())
        return QStringLiteral("the file does not end in a line break");
    lines.removeLast();
    if (lines.value(0) + '\n' != QByteArray(PlaysCsvHeader().data(), static_cast<qsizetype>(PlaysCsvHeader().size())))
        return QStringLiteral("header \"%1\"").arg(QString::fromLatin1(lines.value(0)));
    if (lines.size() - 1 != count)
        return QStringLiteral("%1 rows for %2 plays").arg(lines.size() - 1).arg(count);
    // The columns programs read, then a person's: each move's holes and the last peg's hole.
    constexpr int ProgramColumns = 2 + MoveSlotCount + 1;
    for (std::int32_t n = 1; n <= count; ++n) {
        const QList<QByteArray> fields = lines[n].split(',');
        if (fields.size() != ProgramColumns + MoveSlotCount + 1)
            return QStringLiteral("row %1 has %2 fields").arg(n).arg(fields.size());
        std::vector<int> values;
        for (const QByteArray &field : fields.first(ProgramColumns)) {
            bool ok = false;
            values.push_back(field.toInt(&ok));
            if (!ok || QByteArray::number(values.back()) != field)
                return QStringLiteral("row %1: \"%2\" is not plain digits").arg(n).arg(QString::fromLatin1(field));
        }
        PlayRecord read;
        read.StartHole = values[1];
        for (int slot = 1; slot <= MoveSlotCount; ++slot)
            read.Moves[slot] = values[static_cast<std::size_t>(1 + slot)];
        read.PegsLeft = static_cast<std::int16_t>(values.back());
        if (values[0] != n || !(read == log[n]))
            return QStringLiteral("row %1 reads \"%2\"").arg(n).arg(QString::fromLatin1(lines[n]));
        for (int slot = 1; slot <= MoveSlotCount; ++slot) {
            QByteArray holes;
            if (read.Moves[slot] != 0) {
                const Jump &jump = jumps[read.Moves[slot]];
                holes = QByteArray::number(jump.From) + '-' + QByteArray::number(jump.Over) + '-' +
                        QByteArray::number(jump.To);
            }
            if (fields[ProgramColumns + slot - 1] != holes)
                return QStringLiteral("row %1: move %2 reads \"%3\"")
                    .arg(n)
                    .arg(slot)
                    .arg(QString::fromLatin1(fields[ProgramColumns + slot - 1]));
        }
        // Where one peg is left, it stands where the last jump landed.
        const QByteArray lastPeg =
            read.PegsLeft == 1 ? QByteArray::number(jumps[read.Moves[MoveSlotCount]].To) : QByteArray();
        if (fields.last() != lastPeg)
            return QStringLiteral("row %1: the last peg reads \"%2\"").arg(n).arg(QString::fromLatin1(fields.last()));
    }
    return {};
}

// Runs the event loop until done holds at one of its turns, looked at every turn; false when
// it never held.
bool turnUntil(const std::function<bool()> &done)
{
    QEventLoop loop;
    bool held = false;
    DuringEvents turns(
        [&] {
            if (!done())
                return false;
            held = true;
            loop.quit();
            return true;
        },
        [&] { loop.quit(); }, 1000000);
    loop.exec();
    return held;
}

// A program's end that leaves the event loops running, in place while it lives, so that the
// test goes on after it.
class EndInPlace : public ui::ProgramEnd {
public:
    EndInPlace() { ui::ProgramEnd::replace(this); }
    ~EndInPlace() override { ui::ProgramEnd::replace(nullptr); }
    EndInPlace(const EndInPlace &) = delete;
    EndInPlace &operator=(const EndInPlace &) = delete;

protected:
    void leave() override {}
};

} // namespace

class PlayListActionsTest : public QObject {
    Q_OBJECT

    // A random window stopped with at least `plays` plays, one of them of 13 moves.
    static bool recordPlays(ui::frmMainR &window, std::int32_t plays)
    {
        return runUntil(window, [&] {
            const Recording &recording = window.search().recording();
            return recording.PlayCount() >= plays && recording.tally[PegsLeftBand::OneLeft] >= 1;
        });
    }

private slots:
    void initTestCase() { initWindowTest(); }

    // A fixed log: the same bytes in every locale, digits never grouped.
    void writesTheseBytesForAFixedLog()
    {
        LocaleSetting german{QLocale(QLocale::German, QLocale::Germany)};
        PlayLog log;
        log.grow() = playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1);
        log.grow() = playOf(5, {35, 33, 25, 36}, 10);
        log.grow() = playOf(15, {10, 9}, 12);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        ui::PlaySaver saver(log, 3, path, nullptr, 2);
        QSignalSpy finished(&saver, &ui::PlaySaver::finished);
        saver.start();
        QVERIFY(finished.isEmpty()); // never from inside start()
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, SaveGuardMs);
        QCOMPARE(finished.first().at(0).value<ui::PlaySaver::Outcome>(), ui::PlaySaver::Outcome::Saved);
        QCOMPARE(contentsOf(path),
                 QByteArray("play,start_hole,move_1,move_2,move_3,move_4,move_5,move_6,move_7,move_8,move_9,"
                            "move_10,move_11,move_12,move_13,pegs_left,move_1_holes,move_2_holes,move_3_holes,"
                            "move_4_holes,move_5_holes,move_6_holes,move_7_holes,move_8_holes,move_9_holes,"
                            "move_10_holes,move_11_holes,move_12_holes,move_13_holes,last_peg_hole\n"
                            "1,1,6,4,24,5,1,27,11,25,17,27,31,14,16,1,4-2-1,11-7-4,9-8-7,7-4-2,1-2-4,3-5-8,"
                            "10-6-3,12-8-5,14-13-12,3-5-8,4-8-13,12-13-14,15-14-13,13\n"
                            "2,5,35,33,25,36,0,0,0,0,0,0,0,0,0,10,14-9-5,2-5-9,12-8-5,9-5-2,,,,,,,,,,\n"
                            "3,15,10,9,0,0,0,0,0,0,0,0,0,0,0,12,15-10-6,6-10-15,,,,,,,,,,,,\n"));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("plays.csv")});
    }

    // The plays of the moment of the request, in play order with the list sorted by "Pegs
    // Left", while the search goes on, is stopped by a click on the list and started again.
    void savesThePlaysOfTheRequestWhileTheSearchGoesOn()
    {
        // With workers playing ahead, as in the program.
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), 2, testOptions()};
        QVERIFY(recordPlays(window, 2000));
        clickHeader(window, 1); // "Pegs Left"
        QCOMPARE(window.SortColumn(), 1);
        // The workers fill their ring first (the wait is a hang guard only): after the Start the
        // search records plays from it at once, and the Stop clicked mid-save ends at a play
        // already made, not after as many turns of the writer as starved workers take to make one.
        const PlayPipeline *pipeline = window.search().pipeline();
        QVERIFY(pipeline);
        QTRY_VERIFY_WITH_TIMEOUT(pipeline->sleepingWorkers() == pipeline->workers(), SaveGuardMs);

        ui::PlayListActions *actions = window.playListActions();
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        int asked = 0;
        actions->setFileChooser([&](QWidget *parent) {
            ++asked;
            return parent == &window ? path : QString();
        });
        actions->setRowsPerChunk(SmallChunk);
        actions->setChunksPerTurn(1);

        const std::int32_t requested = window.search().recording().PlayCount();
        QVERIFY(actions->saveAction()->isEnabled());
        actions->saveAction()->trigger();
        QVERIFY(actions->saver());
        QCOMPARE(actions->saver()->count(), requested);
        // A second Save while this one runs: its entry is disabled, and a request is refused.
        QVERIFY(!actions->saveAction()->isEnabled());
        actions->savePlays();
        QCOMPARE(asked, 1);

        bool clickedMidSave = false;
        {
            DuringEvents during(
                [&] {
                    ui::PlaySaver *saver = actions->saver();
                    if (!saver || saver->written() < 3 * SmallChunk)
                        return false;
                    clickedMidSave = clickRow(window, 0); // stops the search
                    return true;
                },
                [&] { clickStop(window); });
            QTest::mouseClick(window.cmdStopStart, Qt::LeftButton); // Start: the search runs inside
            QVERIFY(during.done());
        }
        QVERIFY(clickedMidSave);
        QCOMPARE(window.cmdStopStart->text(), uitest::translated("&Start"));
        QVERIFY(window.search().recording().PlayCount() > requested);
        QVERIFY(actions->saver() && actions->saver()->written() < requested);
        // Start and Stop again while the rest is written.
        QVERIFY(runUntil(window, [&] { return !actions->saver(); }, 1000000));
        QTRY_VERIFY_WITH_TIMEOUT(!actions->saver(), SaveGuardMs);
        QVERIFY(!window.findChild<QMessageBox *>());
        QVERIFY(actions->saveAction()->isEnabled());

        const PlayLog &log = window.search().recording().log;
        bool thirteenMoves = false;
        for (std::int32_t n = 1; n <= requested; ++n)
            thirteenMoves = thirteenMoves || log[n].moveCount() == MoveSlotCount;
        QVERIFY(thirteenMoves);
        const QString problem = csvProblem(contentsOf(path), log, requested);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("plays.csv")});
    }

    // A folder that is not there, or one where no file can be made (root writes anywhere
    // else): the file's reason in a message, no file, and the list as it was.
    void anUnwritableTargetSaysWhyAndWritesNothing_data()
    {
        QTest::addColumn<QString>("folder");
        QTest::newRow("missing folder") << QStringLiteral("missing/folder");
        QTest::newRow("/proc") << QStringLiteral("/proc");
    }
    void anUnwritableTargetSaysWhyAndWritesNothing()
    {
        QFETCH(QString, folder);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = QDir(dir.path()).filePath(folder + QStringLiteral("/plays.csv"));
        QString reason;
        {
            QSaveFile probe(path);
            QVERIFY(!probe.open(QIODevice::WriteOnly));
            reason = probe.errorString();
        }
        QVERIFY(!reason.isEmpty());

        ui::frmMainR window{std::optional<std::uint32_t>(Seed), 0, testOptions()};
        QVERIFY(recordPlays(window, 50));
        const std::int32_t count = window.search().recording().PlayCount();
        ui::PlayListActions *actions = window.playListActions();
        actions->setFileChooser([&](QWidget *) { return path; });
        actions->saveAction()->trigger();
        QTRY_VERIFY_WITH_TIMEOUT(!actions->saver(), SaveGuardMs);

        auto *box = window.findChild<QMessageBox *>(QStringLiteral("saveFailedBox"));
        QVERIFY(box);
        QVERIFY(box->isVisible());
        QCOMPARE(box->windowModality(), Qt::WindowModal);
        QVERIFY2(box->text().contains(QDir::toNativeSeparators(path)), qPrintable(box->text()));
        QCOMPARE(box->informativeText(), reason);
        QCOMPARE(box->standardButtons(), QMessageBox::Ok);
        QVERIFY(!QFile::exists(path));
        QCOMPARE(entriesOf(dir.path()), QStringList());
        QCOMPARE(window.search().recording().PlayCount(), count);
        QCOMPARE(window.cmdStopStart->text(), uitest::translated("&Start"));

        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        QTRY_VERIFY(!window.findChild<QMessageBox *>(QStringLiteral("saveFailedBox")));
        QVERIFY(actions->saveAction()->isEnabled());
    }

    // The writer's thread runs out of memory, or a file system out of room: that save ends with
    // its reason in words, nothing is left behind, and the program goes on.
    void aWriterOutOfMemoryEndsThatSaveAlone()
    {
        PlayLog log;
        for (int n = 0; n < 50; ++n)
            log.grow() = playOf(5, {35, 33, 25, 36}, 10);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        ui::PlaySaver saver(log, 50, path, nullptr, 7);
        int chunks = 0;
        saver.setChunkHook([&](std::int32_t written) {
            ++chunks;
            if (written >= 14)
                throw std::bad_alloc();
        });
        QSignalSpy finished(&saver, &ui::PlaySaver::finished);
        saver.start();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, SaveGuardMs);
        QCOMPARE(chunks, 3);
        QCOMPARE(finished.first().at(0).value<ui::PlaySaver::Outcome>(), ui::PlaySaver::Outcome::Failed);
        QCOMPARE(finished.first().at(1).toString(), ui::Texts::noMemoryToSave());
        QCOMPARE(entriesOf(dir.path()), QStringList());
    }

    // A small file system of its own, made by the test's wrapper (VANTREL_SMALL_DISK): the
    // message says the disk is full, not "Unknown error", and no file is left.
    void aFullDiskSaysSo()
    {
        const QString folder = qEnvironmentVariable("VANTREL_SMALL_DISK");
        if (folder.isEmpty())
            QSKIP("no small file system to fill (run through diskfull.sh)");
        PlayLog log;
        // About 90 bytes a row: far more than the file system holds.
        for (int n = 0; n < 20000; ++n)
            log.grow() = playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1);
        const QString path = QDir(folder).filePath(QStringLiteral("plays.csv"));
        ui::PlaySaver saver(log, log.PlayCount(), path, nullptr, 64);
        QSignalSpy finished(&saver, &ui::PlaySaver::finished);
        saver.start();
        QTRY_COMPARE_WITH_TIMEOUT(finished.size(), 1, SaveGuardMs);
        QCOMPARE(finished.first().at(0).value<ui::PlaySaver::Outcome>(), ui::PlaySaver::Outcome::Failed);
        QCOMPARE(finished.first().at(1).toString(), ui::Texts::diskFull());
        QCOMPARE(entriesOf(folder), QStringList());
    }

    // Cancel in the progress dialog: no file, or the file that was there as it was.
    void aCancelLeavesTheTargetAsItWas_data()
    {
        QTest::addColumn<bool>("existing");
        QTest::newRow("new file") << false;
        QTest::newRow("existing file") << true;
    }
    void aCancelLeavesTheTargetAsItWas()
    {
        QFETCH(bool, existing);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        const QByteArray before("what was there\n");
        if (existing) {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(before), before.size());
        }

        ui::frmMainR window{std::optional<std::uint32_t>(Seed), 0, testOptions()};
        QVERIFY(recordPlays(window, 1000));
        ui::PlayListActions *actions = window.playListActions();
        actions->setFileChooser([&](QWidget *) { return path; });
        actions->setRowsPerChunk(SmallChunk);
        actions->setChunksPerTurn(1);
        actions->saveAction()->trigger();
        QPointer<ui::PlaySaver> saver = actions->saver();
        QVERIFY(saver);
        QVERIFY(turnUntil([&] { return !saver || saver->written() >= 2 * SmallChunk; }));
        QVERIFY(saver && saver->running());

        QProgressDialog *progress = saver->progressDialog();
        QVERIFY(progress);
        QCOMPARE(progress->windowModality(), Qt::NonModal);
        auto *cancel = progress->findChild<QPushButton *>();
        QVERIFY(cancel);
        cancel->click();
        QTRY_VERIFY_WITH_TIMEOUT(!actions->saver(), SaveGuardMs);

        QVERIFY(!window.findChild<QMessageBox *>());
        if (existing)
            QCOMPARE(contentsOf(path), before);
        else
            QVERIFY(!QFile::exists(path));
        QCOMPARE(entriesOf(dir.path()), existing ? QStringList{QStringLiteral("plays.csv")} : QStringList());
        QVERIFY(actions->saveAction()->isEnabled());
    }

    // The program's end during a save: the save goes without a word and leaves nothing.
    void theProgramsEndLeavesNoPartialFile()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), 0, testOptions()};
        QVERIFY(recordPlays(window, 1000));
        ui::PlayListActions *actions = window.playListActions();
        actions->setFileChooser([&](QWidget *) { return path; });
        actions->setRowsPerChunk(SmallChunk);
        actions->setChunksPerTurn(1);
        actions->saveAction()->trigger();
        QPointer<ui::PlaySaver> saver = actions->saver();
        QVERIFY(turnUntil([&] { return !saver || saver->written() >= SmallChunk; }));
        QVERIFY(saver && saver->running());

        {
            EndInPlace end;
            ui::endProgram();
            QVERIFY(turnUntil([&] { return !saver || !saver->running(); }));
        }
        QVERIFY(saver && saver->written() < saver->count());
        QVERIFY(!QFile::exists(path));
        QCOMPARE(entriesOf(dir.path()), QStringList());
        QVERIFY(!window.findChild<QMessageBox *>());
    }

    // The file dialog is opened, not run: the search goes on while it is open. It opens in
    // the folder last saved to, and a name typed without an extension gets ".csv".
    void theFileDialogLetsTheSearchRunOn()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), 2};
        QVERIFY(recordPlays(window, 200));
        ui::PlayListActions *actions = window.playListActions();
        actions->setFileChooser({});
        QTemporaryDir dir;
        QVERIFY(dir.isValid());

        std::int32_t requested = 0;
        std::int32_t whileOpen = 0;
        QPointer<QFileDialog> dialog;
        QString openedIn;
        {
            DuringEvents during(
                [&] {
                    const std::int32_t count = window.search().recording().PlayCount();
                    if (!dialog) {
                        if (requested == 0) {
                            requested = count;
                            actions->saveAction()->trigger();
                            dialog = actions->fileDialog();
                            if (dialog) {
                                openedIn = dialog->directory().absolutePath();
                                return false;
                            }
                        }
                        clickStop(window); // no dialog, or gone without a file chosen
                        return true;
                    }
                    // Plays go on being recorded while the dialog is open.
                    if (count < requested + 500)
                        return false;
                    whileOpen = count;
                    dialog->setDirectory(dir.path());
                    if (auto *name = dialog->findChild<QLineEdit *>(QStringLiteral("fileNameEdit"))) {
                        name->setText(QStringLiteral("chosen"));
                        static_cast<QDialog *>(dialog.data())->accept(); // as its Save button does
                    }
                    clickStop(window);
                    return true;
                },
                [&] {
                    // A dialog that holds the search never sees it record more: closed, so that Stop can be clicked.
                    if (dialog)
                        dialog->reject();
                    clickStop(window);
                });
            QTest::mouseClick(window.cmdStopStart, Qt::LeftButton); // Start: the search runs inside
            QVERIFY(during.done());
        }
        QVERIFY(requested > 0);
        QVERIFY2(whileOpen >= requested + 500, "the search stood still while the file dialog was open");
        QCOMPARE(openedIn, QDir(ui::PlayListActions::saveFolder()).absolutePath());
        QTRY_VERIFY_WITH_TIMEOUT(!actions->saver() && !actions->fileDialog(), SaveGuardMs);
        const QString path = dir.filePath(QStringLiteral("chosen.csv"));
        const QString problem = csvProblem(contentsOf(path), window.search().recording().log, requested);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("chosen.csv")});

        // The next dialog opens where that file went, with a modality that leaves the search be.
        actions->saveAction()->trigger();
        dialog = actions->fileDialog();
        QVERIFY(dialog);
        QVERIFY(dialog->isVisible());
        QCOMPARE(dialog->windowModality(), Qt::WindowModal);
        QCOMPARE(dialog->acceptMode(), QFileDialog::AcceptSave);
        QCOMPARE(dialog->directory().absolutePath(), QDir(dir.path()).absolutePath());
        QVERIFY(!actions->saveAction()->isEnabled());
        dialog->reject();
        QTRY_VERIFY(!actions->fileDialog());
        QVERIFY(actions->saveAction()->isEnabled());
        QVERIFY(!actions->saver());
    }

    // A name without an extension gets ".csv", whatever dialog chose it.
    void aNameWithoutAnExtensionGetsCsv_data()
    {
        QTest::addColumn<QString>("chosen");
        QTest::addColumn<QString>("saved");
        QTest::newRow("a name") << QStringLiteral("/home/u/plays") << QStringLiteral("/home/u/plays.csv");
        QTest::newRow("a .csv") << QStringLiteral("/home/u/plays.csv") << QStringLiteral("/home/u/plays.csv");
        QTest::newRow("another extension") << QStringLiteral("/home/u/plays.txt") << QStringLiteral("/home/u/plays.txt");
        QTest::newRow("a dot in the folder") << QStringLiteral("/home/u/v1.2/plays") << QStringLiteral("/home/u/v1.2/plays.csv");
        QTest::newRow("a folder") << QStringLiteral("/home/u/") << QStringLiteral("/home/u/");
        QTest::newRow("a name and a dot") << QStringLiteral("/home/u/plays.") << QStringLiteral("/home/u/plays.csv");
        QTest::newRow("a name and dots") << QStringLiteral("plays..") << QStringLiteral("plays.csv");
        QTest::newRow("the folder itself") << QStringLiteral("/home/u/.") << QStringLiteral("/home/u/.");
        QTest::newRow("nothing") << QString() << QString();
    }
    void aNameWithoutAnExtensionGetsCsv()
    {
        QFETCH(QString, chosen);
        QFETCH(QString, saved);
        QCOMPARE(ui::PlayListActions::withCsvSuffix(chosen), saved);
    }

    // Closing the window, or E&xit, while a save is written: the save finishes, its progress
    // shown at once with why the program stays, and then the program ends; a Cancel there
    // ends it without the file, and a failure ends it once its message is read.
    void anEndingWaitsForTheSave_data()
    {
        QTest::addColumn<QString>("ending");
        QTest::addColumn<QString>("then");
        QTest::newRow("window closed") << QStringLiteral("close") << QStringLiteral("wait");
        QTest::newRow("window closed twice") << QStringLiteral("close twice") << QStringLiteral("wait");
        QTest::newRow("Exit") << QStringLiteral("exit") << QStringLiteral("wait");
        QTest::newRow("window closed, then Cancel") << QStringLiteral("close") << QStringLiteral("cancel");
        QTest::newRow("window closed, then a failure") << QStringLiteral("close") << QStringLiteral("fail");
    }
    void anEndingWaitsForTheSave()
    {
        QFETCH(QString, ending);
        QFETCH(QString, then);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        // Where a failing save's folder goes, under the first one: the commit finds no folder.
        const QString moved = dir.filePath(QStringLiteral("moved"));
        const QString folder = dir.filePath(QStringLiteral("target"));
        QVERIFY(QDir().mkpath(folder));
        const QString target = QDir(folder).filePath(QStringLiteral("plays.csv"));

        EndInPlace end;
        ui::frmIntro chooser{std::optional<std::uint32_t>(Seed)};
        chooser.showCentred();
        QPointer<ui::PlaySaver> saver;
        ui::frmMainR *window = nullptr;
        std::int32_t requested = 0;
        int phase = 0;
        QStringList faults;
        const auto expect = [&](bool holds, const char *otherwise) {
            if (!holds)
                faults << QString::fromLatin1(otherwise);
        };
        // The save starts while the first search runs; the ending comes a few chunks in.
        DuringEvents during(
            [&] {
                window = chooser.randomWindow();
                if (!window || !window->search().isInitialised())
                    return false;
                ui::PlayListActions *actions = window->playListActions();
                switch (phase) {
                case 0:
                    if (window->search().recording().PlayCount() < 2000)
                        return false;
                    actions->setFileChooser([&](QWidget *) { return target; });
                    actions->setRowsPerChunk(SmallChunk);
                    actions->setChunksPerTurn(1);
                    requested = window->search().recording().PlayCount();
                    actions->saveAction()->trigger();
                    saver = actions->saver();
                    phase = 1;
                    return !saver;
                case 1:
                    if (!saver || saver->written() < 3 * SmallChunk)
                        return false;
                    if (ending == QLatin1String("exit")) {
                        QTest::mouseClick(chooser.cmdExit, Qt::LeftButton);
                    } else {
                        closeFromTheWindowSystem(window);
                        if (ending == QLatin1String("close twice"))
                            closeFromTheWindowSystem(window);
                    }
                    expect(!ui::programEnding() && ui::programEndPending(), "the program ended, or will not, at once");
                    expect(window->isVisible(), "the window closed before the save was done");
                    expect(saver && saver->running(), "the save stopped");
                    expect(!actions->saveAction()->isEnabled(), "another save can be asked for");
                    phase = 2;
                    return false;
                case 2: {
                    // Its progress, at once, and why the program stays.
                    QProgressDialog *progress = saver ? saver->progressDialog() : nullptr;
                    if (!progress || !progress->isVisible())
                        return false;
                    expect(progress->labelText().contains(QLatin1String("Vantrel")), "the progress does not say the program waits");
                    expect(!ui::programEnding(), "the program ended before the save");
                    if (then == QLatin1String("cancel")) {
                        auto *cancel = progress->findChild<QPushButton *>();
                        expect(cancel != nullptr, "no Cancel");
                        if (cancel)
                            QTest::mouseClick(cancel, Qt::LeftButton);
                    } else if (then == QLatin1String("fail")) {
                        expect(QDir().rename(folder, moved), "the target's folder could not be moved");
                    }
                    phase = 3;
                    return then != QLatin1String("fail");
                }
                default: {
                    auto *box = window->findChild<QMessageBox *>(QStringLiteral("saveFailedBox"));
                    if (!box || !box->isVisible())
                        return false;
                    expect(!ui::programEnding() && ui::programEndPending(), "the program did not wait for the message");
                    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
                    return true;
                }
                }
            },
            [&] { ui::endProgram(); }, 1000000);
        QTest::mouseClick(chooser.cmdRandom, Qt::LeftButton);
        // The chooser's click returns with the search, which returns once the program ends.
        QVERIFY(!during.gaveUp());
        QVERIFY2(faults.isEmpty(), qPrintable(faults.join(QStringLiteral("; "))));
        QTRY_VERIFY_WITH_TIMEOUT(ui::programEnding(), SaveGuardMs);
        QVERIFY(window);
        if (then == QLatin1String("wait")) {
            const QString problem = csvProblem(contentsOf(target), window->search().recording().log, requested);
            QVERIFY2(problem.isEmpty(), qPrintable(problem));
            QCOMPARE(entriesOf(folder), QStringList{QStringLiteral("plays.csv")});
        } else if (then == QLatin1String("cancel")) {
            QCOMPARE(entriesOf(folder), QStringList());
        } else {
            QVERIFY(!QFileInfo::exists(folder));
            QCOMPARE(entriesOf(moved), QStringList());
        }
    }

    // The copy key and "Copy Play": the selected play as one line; with none selected the
    // entry is disabled and the key leaves the clipboard alone.
    void copiesTheSelectedPlay()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), 0, testOptions()};
        QVERIFY(recordPlays(window, 200));
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        ui::PlayListActions *actions = window.playListActions();
        QClipboard *clipboard = QGuiApplication::clipboard();
        const QString untouched = QStringLiteral("left alone");

        // Nothing selected, but a current row, whose text the list itself would copy.
        window.lsvPlays->setFocus();
        window.lsvPlays->setCurrentIndex(window.lsvPlays->model()->index(0, 0));
        window.lsvPlays->selectionModel()->clearSelection();
        QVERIFY(window.lsvPlays->currentIndex().isValid());
        clipboard->setText(untouched);
        QVERIFY(!actions->copyAction()->isEnabled());
        QTest::keySequence(window.lsvPlays, QKeySequence::Copy);
        QCOMPARE(clipboard->text(), untouched);

        // The pegs-left order puts a one-peg play of 13 moves at the top.
        clickHeader(window, 1);
        QVERIFY(clickRow(window, 0));
        const std::int32_t play = window.SelectedPlay();
        const PlayRecord &record = window.search().recording().log[play];
        QCOMPARE(record.PegsLeft, 1);
        QVERIFY(actions->copyAction()->isEnabled());
        window.lsvPlays->setFocus();
        QTest::keySequence(window.lsvPlays, QKeySequence::Copy);
        const QString line = clipboard->text();

        // A program reads it back: the number, the start hole, each jump with its holes, the pegs.
        static const QRegularExpression shape(
            QStringLiteral("^Play (\\d+): start (\\d+); jumps((?: \\d+ \\(\\d+-\\d+-\\d+\\))+); pegs left (\\d+)$"));
        const QRegularExpressionMatch match = shape.match(line);
        QVERIFY2(match.hasMatch(), qPrintable(line));
        QCOMPARE(match.captured(1).toInt(), play);
        QCOMPARE(match.captured(2).toInt(), record.StartHole);
        QCOMPARE(match.captured(4).toInt(), record.PegsLeft);
        static const QRegularExpression jumpShape(QStringLiteral("(\\d+) \\((\\d+)-(\\d+)-(\\d+)\\)"));
        const JumpList &jumps = window.search().jumpList();
        int slot = 0;
        for (auto it = jumpShape.globalMatch(match.captured(3)); it.hasNext();) {
            const QRegularExpressionMatch jump = it.next();
            ++slot;
            QVERIFY(slot <= MoveSlotCount);
            const int j = record.Moves[slot];
            QCOMPARE(jump.captured(1).toInt(), j);
            QCOMPARE(jump.captured(2).toInt(), jumps[j].From);
            QCOMPARE(jump.captured(3).toInt(), jumps[j].Over);
            QCOMPARE(jump.captured(4).toInt(), jumps[j].To);
        }
        QCOMPARE(slot, record.moveCount());
        QCOMPARE(line, QString::fromStdString(PlayLine(play, record, jumps)));

        // The menu's entry copies the same; a selection cleared again disables it.
        clipboard->setText(untouched);
        actions->copyAction()->trigger();
        QCOMPARE(clipboard->text(), line);
        window.lsvPlays->selectionModel()->clearSelection();
        QVERIFY(!actions->copyAction()->isEnabled());
        clipboard->setText(untouched);
        QTest::keySequence(window.lsvPlays, QKeySequence::Copy);
        actions->copyAction()->trigger();
        QCOMPARE(clipboard->text(), untouched);
    }

    // The list's context menu holds its entries in both windows, Copy enabled only with a
    // play selected.
    void theContextMenuOffersCopyAndSave_data()
    {
        QTest::addColumn<bool>("random");
        QTest::newRow("frmMainR") << true;
        QTest::newRow("frmMainS") << false;
    }
    void theContextMenuOffersCopyAndSave()
    {
        QFETCH(bool, random);
        std::unique_ptr<ui::SolverWindow> shown;
        if (random)
            shown = std::make_unique<ui::frmMainR>(std::optional<std::uint32_t>(Seed), 0, testOptions());
        else
            shown = std::make_unique<ui::frmMainS>(testOptions());
        ui::SolverWindow &window = *shown;
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 20; }));
        ui::PlayListActions *actions = window.playListActions();
        QWidget *viewport = window.lsvPlays->viewport();
        const auto requestMenu = [&] {
            const QPoint at(viewport->width() / 2, viewport->height() / 2);
            QContextMenuEvent event(QContextMenuEvent::Mouse, at, viewport->mapToGlobal(at));
            QCoreApplication::sendEvent(viewport, &event);
        };
        window.lsvPlays->selectionModel()->clearSelection();
        requestMenu();
        QTRY_VERIFY(actions->menu()->isVisible());
        const QList<QAction *> entries = actions->menu()->actions();
        // Copy, in the random window Open, and Save first; then saving only the plays a filter
        // shows (off without a filter), and after a line the filter and, in the random window,
        // the collection's progress and where one peg ends.
        QList<QAction *> expected{actions->copyAction(), actions->saveAction(), actions->saveShownAction(), nullptr,
                                  window.filterWindow()->openAction()};
        if (random) {
            auto &randomWindow = static_cast<ui::frmMainR &>(window);
            expected.insert(1, randomWindow.openPlays()->action());
            expected.append(randomWindow.progressWindow()->openAction());
            expected.append(randomWindow.endingsWindow()->openAction());
        }
        QCOMPARE(entries.size(), expected.size());
        for (qsizetype i = 0; i < entries.size(); ++i) {
            if (expected[i])
                QCOMPARE(entries[i], expected[i]);
            else
                QVERIFY(entries[i]->isSeparator());
        }
        QVERIFY(!actions->copyAction()->isEnabled());
        QVERIFY(actions->saveAction()->isEnabled());
        QVERIFY(!actions->saveShownAction()->isEnabled());
        if (random) {
            QVERIFY(static_cast<ui::frmMainR &>(window).openPlays()->action()->isEnabled());
            QCOMPARE(static_cast<ui::frmMainR &>(window).openPlays()->action()->shortcut(),
                     QKeySequence(QKeySequence::Open));
        }
        QCOMPARE(entries[0]->shortcut(), QKeySequence(QKeySequence::Copy));
        actions->menu()->hide();

        QVERIFY(clickRow(window, 0));
        requestMenu();
        QTRY_VERIFY(actions->menu()->isVisible());
        QVERIFY(actions->copyAction()->isEnabled());
        actions->menu()->hide();
        QGuiApplication::clipboard()->clear();
        actions->copyAction()->trigger();
        const std::int32_t play = window.SelectedPlay();
        QCOMPARE(QGuiApplication::clipboard()->text(),
                 QString::fromStdString(PlayLine(play, window.search().recording().log[play], window.search().jumpList())));
    }
};

QTEST_MAIN(PlayListActionsTest)
#include "playlistactions_test.moc"
