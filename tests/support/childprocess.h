#pragma once

// Qt
#include <QByteArray>
#include <QProcess>
#include <QString>
#include <QStringList>

namespace vantrel::reliability {

// A program run to its end in a process of its own, headless, with a runtime directory of
// its own (mode 0700, so that Qt has nothing to warn about).
struct ChildRun {
    bool started = false;
    bool finished = false;
    QProcess::ExitStatus exitStatus = QProcess::CrashExit;
    int exitCode = -1;
    QByteArray out;
    QByteArray err;
    bool markerSeen = false;
    // From the first output line that starts with the marker to the end of the process:
    // for the log only.
    qint64 msFromMarker = -1;
    bool killed = false;
    bool markerWanted = false;

    // Standard error without the offscreen platform's notices.
    QByteArray unexpectedErrors() const;
    // Exit status 0, nothing on standard error, the marker seen (when one was asked for),
    // and an end before the hang guard; empty when all holds, else what did not, with
    // the process's output.
    QString faults() const;
};

// A generous hang guard, not a measure of speed: a child still running this long after
// its start is killed.
constexpr int ChildHangGuardMs = 120000;

// environment: extra NAME=value settings, or a NAME alone to leave that variable out. marker: a line the child prints before its
// ending action, or empty.
ChildRun runChild(const QString &program, const QStringList &arguments, const QByteArray &marker = {},
                  const QStringList &environment = {});

} // namespace vantrel::reliability
