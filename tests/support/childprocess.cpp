// own
#include "childprocess.h"
#include "reliability/windowsystem.h"

// Qt
#include <QElapsedTimer>
#include <QProcessEnvironment>
#include <QTemporaryDir>

namespace vantrel::reliability {

// Runs a program headless as a child process and gathers what faults() needs to judge it. The
// caller's settings go over the inherited environment, then a loop collects output, looks for the
// marker line and watches for the end or the hang guard. The exit values and remaining output are
// read after that loop. They mean something only when started is true, and finished tells a child
// that ended by itself from one that was killed.
ChildRun runChild(const QString &program, const QStringList &arguments, const QByteArray &marker,
                  const QStringList &environment)
{
    ChildRun run;
    run.markerWanted = !marker.isEmpty();
    // Declared before the process and so destroyed after it: the directory is still there for as
    // long as the process object lives.
    QTemporaryDir runtime; // created with mode 0700
    QProcessEnvironment env = QProcessEnvironment::systemEnvironment();
    env.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    env.insert(QStringLiteral("XDG_RUNTIME_DIR"), runtime.path());
    for (const QString &setting : environment) {
        // Only the first = divides, so A=b=c sets A to b=c. These settings come after the two
        // defaults above and can replace them.
        const qsizetype equals = setting.indexOf(QLatin1Char('='));
        if (equals < 0)
            env.remove(setting);
        else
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
        // The short wait lets QProcess take in output and state changes without an event loop and
        // keeps the loop from spinning. Its result is not needed, since the state is checked
        // below.
        process.waitForReadyRead(5);
        const QByteArray chunk = process.readAllStandardOutput();
        run.out += chunk;
        // A line can arrive in pieces, so an unfinished one is kept here until its newline comes.
        pending += chunk;
        if (run.markerWanted && !run.markerSeen) {
            // Whole lines only: the marker opens a line.
            qsizetype end;
            while ((end = pending.indexOf('\n')) >= 0 && !run.markerSeen) {
                if (pending.left(end).startsWith(marker)) {
                    run.markerSeen = true;
                    sinceMarker.start();
                }
                pending.remove(0, end + 1);
            }
        }
        if (process.state() == QProcess::NotRunning)
            break;
        if (overall.elapsed() > ChildHangGuardMs) {
            run.killed = true;
            break;
        }
    }
    // The timer runs only once the marker is seen; otherwise the field stays at -1.
    if (run.markerSeen)
        run.msFromMarker = sinceMarker.elapsed();
    if (process.state() != QProcess::NotRunning) {
        process.kill();
        process.waitForFinished(5000);
    } else {
        process.waitForFinished(5000);
        run.finished = true;
    }
    run.out += process.readAllStandardOutput();
    run.err += process.readAllStandardError();
    run.exitStatus = process.exitStatus();
    run.exitCode = process.exitCode();
    return run;
}

QByteArray ChildRun::unexpectedErrors() const
{
    QByteArray rest;
    for (const QByteArray &line : err.split('\n'))
        if (!line.isEmpty() && !isOffscreenNotice(line))
            rest += line + '\n';
    return rest;
}

QString ChildRun::faults() const
{
    QStringList found;
    if (!started)
        found << QStringLiteral("did not start");
    if (killed)
        found << QStringLiteral("still running after %1 s: killed").arg(ChildHangGuardMs / 1000);
    // An exit code has a meaning only after a normal exit, so a crash and an exit status are never
    // reported together. A killed child has finished false and gets neither.
    if (finished && exitStatus != QProcess::NormalExit)
        found << QStringLiteral("crashed");
    if (finished && exitStatus == QProcess::NormalExit && exitCode != 0)
        found << QStringLiteral("exit status %1").arg(exitCode);
    if (markerWanted && !markerSeen)
        found << QStringLiteral("never reached its ending action");
    if (!unexpectedErrors().isEmpty())
        found << QStringLiteral("wrote to standard error");
    if (found.isEmpty())
        return {};
    // The whole error output is added here, with the offscreen notices that the check above leaves
    // out.
    return found.join(QStringLiteral("; ")) + QStringLiteral("\n--- standard output:\n") + QString::fromLocal8Bit(out) +
           QStringLiteral("--- standard error:\n") + QString::fromLocal8Bit(err);
}

} // namespace vantrel::reliability
