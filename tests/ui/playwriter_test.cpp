// The save's writer on its own, with no window: the rows it writes in chunks of any size, a
// stop between chunks, and each failure kept with its reason, leaving nothing behind.

// own
#include "playchecks.h"

// ui
#include "playwriter.h"

// board
#include "board/rotations.h"

// text
#include "text/playexport.h"

// Qt
#include <QDir>
#include <QFile>
#include <QSaveFile>
#include <QTemporaryDir>
#include <QTest>

// Std
#include <cstdint>
#include <new>
#include <stdexcept>
#include <string>
#include <thread>
#include <vector>

using namespace vantrel;
using vantrel::testing::playOf;
using Outcome = ui::PlayWriter::Outcome;
using Failure = ui::PlayWriter::Failure;

namespace {

QByteArray contentsOf(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<cannot be read>");
}

QStringList entriesOf(const QString &folder)
{
    return QDir(folder).entryList(QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot);
}

// Eleven plays of three shapes: a chunk boundary falls between unlike rows.
PlayLog smallLog()
{
    PlayLog log;
    for (int n = 0; n < 11; ++n) {
        switch (n % 3) {
        case 0:
            log.grow() = playOf(1, {6, 4, 24, 5, 1, 27, 11, 25, 17, 27, 31, 14, 16}, 1);
            break;
        case 1:
            log.grow() = playOf(5, {35, 33, 25, 36}, 10);
            break;
        default:
            log.grow() = playOf(15, {10, 9}, 12);
            break;
        }
    }
    return log;
}

} // namespace

class PlayWriterTest : public QObject {
    Q_OBJECT

private slots:
    // Plays 1 to count, or the plays given in their order and rotations under their own
    // numbers: the same file whatever the chunk's size.
    void writesEveryRowWhateverTheChunk_data()
    {
        QTest::addColumn<int>("rowsPerChunk");
        QTest::addColumn<bool>("given");
        for (const int rows : {1, 2, 4, 11, 50}) {
            QTest::addRow("first plays, %d a chunk", rows) << rows << false;
            QTest::addRow("plays given, %d a chunk", rows) << rows << true;
        }
    }
    void writesEveryRowWhateverTheChunk()
    {
        QFETCH(int, rowsPerChunk);
        QFETCH(bool, given);
        const PlayLog log = smallLog();
        const std::vector<std::int32_t> plays{9, 2, 11, 4, 5};
        const std::vector<std::uint8_t> rotations{0, 1, 2, 3, 5};
        std::string expected(PlaysCsvHeader());
        if (given) {
            for (std::size_t i = 0; i < plays.size(); ++i)
                AppendPlaysCsvRow(expected, plays[i], RotatedPlay(rotations[i], log[plays[i]]));
        } else {
            for (std::int32_t n = 1; n <= 10; ++n)
                AppendPlaysCsvRow(expected, n, log[n]);
        }

        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        std::vector<std::int32_t> seen;
        {
            ui::PlayWriter writer = given ? ui::PlayWriter(log, plays, path, rowsPerChunk, rotations)
                                          : ui::PlayWriter(log, 10, path, rowsPerChunk);
            writer.setChunkHook([&](std::int32_t written) { seen.push_back(written); });
            writer.start();
            writer.join();
            QVERIFY(writer.done());
            QCOMPARE(writer.outcome(), Outcome::Saved);
            QCOMPARE(writer.written(), writer.count());
            QCOMPARE(writer.count(), given ? 5 : 10);
        }
        QCOMPARE(contentsOf(path), QByteArray::fromStdString(expected));
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("plays.csv")});
        // A chunk begins at each multiple of its size.
        std::vector<std::int32_t> starts;
        for (std::int32_t first = 0; first < (given ? 5 : 10); first += rowsPerChunk)
            starts.push_back(first);
        QCOMPARE(seen, starts);
    }

    // A stop between chunks, or a failure: the target as it was, no temporary file, and the
    // reason kept for the caller to word.
    void aStopOrAFailureLeavesTheTargetAsItWas_data()
    {
        QTest::addColumn<QString>("kind");
        QTest::addColumn<int>("outcome");
        QTest::addColumn<int>("failure");
        QTest::addColumn<QString>("reason");
        QTest::newRow("stop") << QStringLiteral("stop") << int(Outcome::Canceled) << int(Failure::File) << QString();
        QTest::newRow("no memory") << QStringLiteral("bad_alloc") << int(Outcome::Failed) << int(Failure::NoMemory)
                                   << QString();
        QTest::newRow("other") << QStringLiteral("runtime_error") << int(Outcome::Failed) << int(Failure::Other)
                               << QStringLiteral("the disk went away");
    }
    void aStopOrAFailureLeavesTheTargetAsItWas()
    {
        QFETCH(QString, kind);
        QFETCH(int, outcome);
        QFETCH(int, failure);
        QFETCH(QString, reason);
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        const QByteArray before("what was there\n");
        {
            QFile file(path);
            QVERIFY(file.open(QIODevice::WriteOnly));
            QCOMPARE(file.write(before), before.size());
        }
        const PlayLog log = smallLog();
        ui::PlayWriter writer(log, log.PlayCount(), path, 3);
        int chunks = 0;
        writer.setChunkHook([&](std::int32_t written) {
            ++chunks;
            if (written < 6)
                return;
            if (kind == QLatin1String("stop"))
                writer.requestStop();
            else if (kind == QLatin1String("bad_alloc"))
                throw std::bad_alloc();
            else
                throw std::runtime_error("the disk went away");
        });
        writer.start();
        writer.join();
        QCOMPARE(chunks, 3);
        QCOMPARE(writer.written(), 6);
        QCOMPARE(int(writer.outcome()), outcome);
        QCOMPARE(int(writer.failure()), failure);
        QCOMPARE(writer.reason(), reason);
        QCOMPARE(contentsOf(path), before);
        QCOMPARE(entriesOf(dir.path()), QStringList{QStringLiteral("plays.csv")});
    }

    // A folder that is not there: the file's own reason, and nothing made.
    void aMissingFolderKeepsTheFilesReason()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("missing/plays.csv"));
        QString expected;
        {
            QSaveFile probe(path);
            QVERIFY(!probe.open(QIODevice::WriteOnly));
            expected = probe.errorString();
        }
        const PlayLog log = smallLog();
        ui::PlayWriter writer(log, log.PlayCount(), path);
        writer.start();
        writer.join();
        QCOMPARE(writer.outcome(), Outcome::Failed);
        QCOMPARE(writer.failure(), Failure::File);
        QVERIFY(!expected.isEmpty());
        QCOMPARE(writer.reason(), expected);
        QCOMPARE(writer.written(), 0);
        QCOMPARE(entriesOf(dir.path()), QStringList());
    }

    // Gone before it was started, or while it writes: the target is never touched.
    void aWriterDestroyedUnfinishedLeavesNothing()
    {
        QTemporaryDir dir;
        QVERIFY(dir.isValid());
        const QString path = dir.filePath(QStringLiteral("plays.csv"));
        const PlayLog log = smallLog();
        { ui::PlayWriter unstarted(log, log.PlayCount(), path); }
        QCOMPARE(entriesOf(dir.path()), QStringList());
        bool stopped = false;
        {
            ui::PlayWriter writer(log, log.PlayCount(), path, 2);
            // Its first chunk waits until the stop has come from here, as the destructor's.
            writer.setChunkHook([&](std::int32_t) {
                while (!writer.stopRequested())
                    std::this_thread::yield();
                stopped = true;
            });
            writer.start();
        }
        QVERIFY(stopped);
        QCOMPARE(entriesOf(dir.path()), QStringList());
    }
};

QTEST_GUILESS_MAIN(PlayWriterTest)
#include "playwriter_test.moc"
