// own
#include "displaycheck.h"

// Qt
#include <QCoreApplication>
#include <QtGlobal>

// Std
#include <cstdio>
#include <cstdlib>

#ifdef __linux__
#include <dlfcn.h>
#include <unistd.h>
#endif

namespace vantrel::ui {

namespace {

class DisplayTexts {
    // In the windows' one translation context, where a translator finds every text.
    Q_DECLARE_TR_FUNCTIONS(vantrel::ui::Texts)
public:
    static QString cannotOpen(const QString &display)
    {
        return display.isEmpty() ? tr("cannot open display") : tr("cannot open display %1").arg(display);
    }
};

// The platform Qt would choose where none is given: Wayland's where its server is named, else X11's.
QString platformChosen(const QString &platform)
{
    QString chosen = platform.isEmpty() ? qEnvironmentVariable("QT_QPA_PLATFORM") : platform;
    if (chosen.isEmpty())
        return qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY") ? QStringLiteral("xcb") : QStringLiteral("wayland");
    // A list (the first that starts is taken) or options after a colon: only one X11 alone is tried here.
    return chosen.section(QLatin1Char(':'), 0, 0);
}

#ifdef __linux__
// Connects to the X server as Qt's plugin would, through the library that plugin loads, so
// that the program itself links nothing of X11; true where the library is not there (Qt then says so).
bool xServerAnswers(const QByteArray &display)
{
    void *xcb = ::dlopen("libxcb.so.1", RTLD_LAZY | RTLD_LOCAL);
    if (!xcb)
        return true;
    using Connect = void *(*)(const char *, int *);
    using HasError = int (*)(void *);
    using Disconnect = void (*)(void *);
    const auto connect = reinterpret_cast<Connect>(::dlsym(xcb, "xcb_connect"));
    const auto hasError = reinterpret_cast<HasError>(::dlsym(xcb, "xcb_connection_has_error"));
    const auto disconnect = reinterpret_cast<Disconnect>(::dlsym(xcb, "xcb_disconnect"));
    bool answers = true;
    if (connect && hasError && disconnect) {
        void *connection = connect(display.isEmpty() ? nullptr : display.constData(), nullptr);
        answers = connection && hasError(connection) == 0;
        if (connection)
            disconnect(connection);
    }
    ::dlclose(xcb);
    return answers;
}
#endif

QtMessageHandler previousHandler = nullptr;

void endOnFatal(QtMsgType type, const QMessageLogContext &context, const QString &message)
{
    if (type != QtFatalMsg) {
        if (previousHandler)
            previousHandler(type, context, message);
        return;
    }
    // Qt's words first, for whoever looks into why; then ours, and out without an abort's core dump.
    std::fputs(qPrintable(message + QLatin1Char('\n')), stderr);
    std::fputs(qPrintable(cannotOpenDisplay(qEnvironmentVariable("DISPLAY"))), stderr);
    std::fflush(stderr);
    std::_Exit(1);
}

} // namespace

QString cannotOpenDisplay(const QString &display)
{
    return QCoreApplication::applicationName() + QStringLiteral(": ") + DisplayTexts::cannotOpen(display) +
           QLatin1Char('\n');
}

std::optional<QString> unreachableDisplay(const QString &platform, const QString &display)
{
    if (platformChosen(platform) != QLatin1String("xcb"))
        return std::nullopt;
    const QString named = display.isEmpty() ? qEnvironmentVariable("DISPLAY") : display;
    if (named.isEmpty())
        return QString();
#ifdef __linux__
    if (!xServerAnswers(named.toLocal8Bit()))
        return named;
#endif
    return std::nullopt;
}

CannotOpenDisplayGuard::CannotOpenDisplayGuard() { previousHandler = qInstallMessageHandler(endOnFatal); }

CannotOpenDisplayGuard::~CannotOpenDisplayGuard() { qInstallMessageHandler(previousHandler); }

} // namespace vantrel::ui
