// own
#include "childprocess.h"

// Qt
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace vantrel::reliability {

// Runs a program headless, collects its output and times its end from a marker line. runChild()
// polls in one loop until the process ends or one of two deadlines passes, then kills it if need
// be and fills a ChildRun. faults() afterwards turns that record into text, with
// unexpectedErrors() filtering standard error for it.
ChildRun runChild(const QString &program, const QStringList &arguments, const QByteArray &marker, int overallMs,
                  int afterMarkerMs, const QStringList &environment)
{
    ChildRun run;
    QTemporaryDir runtime; // created with mode 0700
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    // Applied after the two settings above, so a caller can override them. The split is at the
    // first '=', so "A=b=c" sets A to "b=c".
    for (const QString &setting : environment) {
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        env.insert(setting.left(equals), setting.mid(equals + 1));
    }
    QProcess process;
    process.setProcessEnvironment(env);
    process.start(program, arguments);
    // A child that has already ended is no longer "starting" or "running" either.
    run.started = process.waitForStarted(10000) || process.error() != QProcess::FailedToStart;
    if (!run.started)
        return run;

    QElapsedTimer overall;
    overall.start();
    QElapsedTimer sinceMarker;
    QByteArray pending;
    for (;;) {
        // Waits 5 ms at most, so the deadlines below are checked even while the child prints
        // nothing.
        process.waitForReadyRead(5);
        const QByteArray chunk = process.readAllStandardOutput();
        run.out += chunk;
        pending += chunk;
        if (!run.markerSeen) {
            // Whole lines only: the marker opens a line.
            qsizetype end;
            // A line may arrive in pieces: its start stays in pending until the newline comes, so
            // a marker split over two reads is still found.
            while ((end = pending.indexOf('\n')) >= 0) {
                if (pending.left(end).startsWith(marker) && !run.markerSeen) {
                    run.markerSeen = true;
                    sinceMarker.start();
                }
                pending.remove(0, end + 1);
            }
        }
        // Tested before the deadlines, so that a child which has already ended is not recorded as
        // killed.
        if (process.state() == QProcess::NotRunning)
            break;
        if (run.markerSeen && sinceMarker.elapsed() > afterMarkerMs) {
            run.killedAfterMarker = true;
            break;
        }
        if (overall.elapsed() > overallMs) {
            run.killedOverall = true;
            break;
        }
    }
    // Taken before the kill and the waits below, which would otherwise add to the time.
    if (run.markerSeen)
        run.msFromMarker = sinceMarker.elapsed();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    } else {
        process.waitForFinished(5000);
        // Set only when the child ended by itself. faults() relies on it, so that a kill made here
        // is not reported as a crash as well.
        run.finished = true;
    }
    // Picks up what arrived after the loop's last read.
    run.out += process.readAllStandardOutput();
    run.err += process.readAllStandardError();
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    return run;
}

QByteArray ChildRun::unexpectedErrors() const
{
    // The offscreen platform cannot raise a window or pass a dialog's size hints on, and says
    // so each time; on a desktop these calls do their work silently. Every other line counts.
    QByteArray rest;
    // Only whole-line matches are dropped. The empty piece that split() leaves after a final
    // newline is skipped, so silent runs give an empty result.
    for (const QByteArray &line : err.split('\n'))
        if (!line.isEmpty() && line != "This plugin does not support raise()" &&
            line != "This plugin does not support propagateSizeHints()")
            rest += line + '\n';
    return rest;
}

// Collects every fault that applies, joined by "; " and followed by both output streams; an empty
// string means the run was good.
QString ChildRun::faults(qint64 limitMs) const
{
    QStringList found;
    if (!started)
        found << QStringLiteral("did not start");
    if (killedOverall)
        found << QStringLiteral("never ended: killed");
    if (killedAfterMarker)
        found << QStringLiteral("still running %1 ms after the ending action: killed").arg(limitMs);
    if (finished && exitStatus != QProcess::NormalExit)
        found << QStringLiteral("crashed");
    if (finished && exitStatus == QProcess::NormalExit && exitCode != 0)
        found << QStringLiteral("exit status %1").arg(exitCode);
    if (!markerSeen)
        found << QStringLiteral("never reached its ending action");
    // Exactly limitMs still passes: with a limit of 2000, 2000 ms is fine and 2001 is a fault.
    if (finished && markerSeen && msFromMarker > limitMs)
        found << QStringLiteral("ended %1 ms after the ending action").arg(msFromMarker);
    if (!unexpectedErrors().isEmpty())
        found << QStringLiteral("wrote to standard error");
    if (found.isEmpty())
        return {};
    return found.join(QStringLiteral("; ")) + QStringLiteral("\n--- standard output:\n") + QString::fromLocal8Bit(out) +
           QStringLiteral("--- standard error:\n") + QString::fromLocal8Bit(err);
}

} // namespace vantrel::reliability
