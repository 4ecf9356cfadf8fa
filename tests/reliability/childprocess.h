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
    // From the first output line that starts with the marker to the end of the process.
    qint64 msFromMarker = -1;
    bool killedAfterMarker = false;
    bool killedOverall = false;

    // Standard error without the offscreen platform's notice that it cannot raise windows.
    QByteArray unexpectedErrors() const;
    // Exit status 0, nothing on standard error, and the end within limitMs of the marker.
    QString faults(qint64 limitMs) const;
};

// environment: extra NAME=value settings. The process is killed overallMs after its start,
// or afterMarkerMs after the marker.
ChildRun runChild(const QString &program, const QStringList &arguments, const QByteArray &marker, int overallMs,
                  int afterMarkerMs, const QStringList &environment = {});

} // namespace vantrel::reliability
