// own
#include "commandline.h"
#include "displaycheck.h"
#include "translations.h"

// Qt
#include <QCommandLineOption>
#include <QCommandLineParser>
#include <QCoreApplication>
#include <QStringList>

// Std
#include <cstdio>
#include <vector>

namespace vantrel::ui {

namespace {

// Parses the command line under a short-lived QCoreApplication and decides whether the program
// ends here with an exit status or goes on to its windows. handleCommandLine installs the
// translations before it builds a CommandLine, because the constructor already calls tr() for the
// texts it hands to the parser. The checks then run in a fixed order: parse errors, the full help,
// the short help, the version, surplus arguments, and last the display. The first that applies
// prints its text and returns.
class CommandLine {
    // In the windows' one translation context, where a translator finds every text.
    Q_DECLARE_TR_FUNCTIONS(vantrel::ui::Texts)
public:
    // qtOptionsShown: Qt's options in the help too, as --help-all lists them.
    explicit CommandLine(bool qtOptionsShown) : help_(parser_.addHelpOption()), version_(parser_.addVersionOption())
    {
        parser_.setApplicationDescription(
            tr("Explores the 15-hole triangular peg-jumping puzzle: a sequential and a random search, "
               "each in a window of its own."));
        // Qt's options begin with one dash and are whole words, as -platform: never letters run together.
        parser_.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        // The brackets only show in the usage line that the file is optional. The parser does not
        // limit how many arguments come, so handleCommandLine counts them.
        parser_.addPositionalArgument(QStringLiteral("FILE.csv"),
                                      tr("A file of plays the program saved: the random window opens with them."),
                                      QStringLiteral("[FILE.csv]"));
        addQtOptions(qtOptionsShown);
    }

    QCommandLineParser &parser() { return parser_; }
    // Empty when the option is absent, which unreachableDisplay() takes as none given.
    QString platform() const { return parser_.value(QStringLiteral("platform")); }
    QString display() const { return parser_.value(QStringLiteral("display")); }
    bool help() const { return parser_.isSet(help_); }
    // Asked by name, since addHelpOption() registers help-all beside help but returns only the
    // latter.
    bool helpAll() const { return parser_.isSet(QStringLiteral("help-all")); }
    bool version() const { return parser_.isSet(version_); }

    static QString tryHelp() { return tr("Try '%1 --help' for the options.").arg(QCoreApplication::applicationName()); }
    static QString unexpectedArgument(const QString &argument)
    {
        return tr("Unexpected argument '%1': the program takes one file of plays at most.").arg(argument);
    }

private:
    // The options QGuiApplication and QApplication take out of the command line themselves.
    void addQtOptions(bool shown)
    {
        struct QtOption {
            const char *name;
            // Decides what the parser does with the next word: in "-style Fusion" it takes Fusion
            // as the value, while "-reverse a.csv" leaves a.csv as the file.
            const char *valueName; // nullptr for a switch
            const char *description;
        };
        static constexpr QtOption options[] = {
            {"platform", "name[:options]", QT_TR_NOOP("The window system plugin, such as xcb, wayland or offscreen.")},
            {"platformpluginpath", "path", QT_TR_NOOP("Where to look for window system plugins.")},
            {"platformtheme", "theme", QT_TR_NOOP("The platform theme, such as gtk3.")},
            {"plugin", "plugin", QT_TR_NOOP("An extra plugin to load, such as an input device's.")},
            {"qwindowgeometry", "geometry", QT_TR_NOOP("The first window's place and size.")},
            {"qwindowicon", "icon", QT_TR_NOOP("The windows' icon.")},
            {"qwindowtitle", "title", QT_TR_NOOP("The first window's title.")},
            {"reverse", nullptr, QT_TR_NOOP("Lays the windows out right to left.")},
            {"session", "session", QT_TR_NOOP("The session to restore.")},
            {"display", "hostname:screen", QT_TR_NOOP("The X display to use.")},
            {"geometry", "geometry", QT_TR_NOOP("The first window's place and size (X11).")},
            {"name", "name", QT_TR_NOOP("The X11 resource name.")},
            {"style", "style", QT_TR_NOOP("The widget style, such as Fusion.")},
            {"stylesheet", "file", QT_TR_NOOP("A style sheet to apply.")},
            {"widgetcount", nullptr, QT_TR_NOOP("Reports at the end how many widgets were made.")},
            {"qmljsdebugger", "port", QT_TR_NOOP("Where a QML debugger connects.")},
            {"nograb", nullptr, QT_TR_NOOP("Never grabs the mouse or keyboard (X11).")},
            {"dograb", nullptr, QT_TR_NOOP("Grabs the mouse and keyboard even under a debugger (X11).")},
            {"sync", nullptr, QT_TR_NOOP("Talks to the X server synchronously (X11).")},
        };
        for (const QtOption &option : options) {
            QCommandLineOption added(QString::fromLatin1(option.name), tr(option.description),
                                     option.valueName ? QString::fromLatin1(option.valueName) : QString());
            // A hidden option is still parsed and accepted; it is just left out of helpText().
            if (!shown)
                added.setFlags(QCommandLineOption::HiddenFromHelp);
            parser_.addOption(added);
        }
    }

    // Must stay declared before help_ and version_: members are initialised in this order, and
    // both initialisers call parser_.
    QCommandLineParser parser_;
    const QCommandLineOption help_;
    const QCommandLineOption version_;
};

void print(std::FILE *stream, const QString &text)
{
    // The temporary byte array lives until the end of this statement, so its pointer must not be
    // kept beyond it.
    std::fputs(text.toLocal8Bit().constData(), stream);
    std::fflush(stream);
}

} // namespace

std::optional<int> handleCommandLine(int argc, char **argv, QString *fileToOpen)
{
    // Needs no display; its texts in the user's language. The help's usage line names the
    // program as it is typed, not the path it was started by.
    QByteArray shownName = QCoreApplication::applicationName().toLocal8Bit();
    // A copy of the pointers, so that neither the changed first entry nor Qt's removal of options
    // it takes itself reaches argv, which main passes to QApplication later.
    std::vector<char *> arguments(argv, argv + argc);
    if (!arguments.empty())
        arguments[0] = shownName.data();
    int argumentCount = argc;
    // Keeps references to argumentCount and the array, so both are declared before it and outlive
    // it. It is gone on return, before main makes QApplication, as two application objects must
    // not coexist.
    QCoreApplication core(argumentCount, arguments.data());
    installTranslations();
    CommandLine line(false);
    const QString name = QCoreApplication::applicationName();
    // parse() just reports failure, where process() would print and exit by itself.
    if (!line.parser().parse(QCoreApplication::arguments())) {
        print(stderr, name + QStringLiteral(": ") + line.parser().errorText() + QLatin1Char('\n') +
                          CommandLine::tryHelp() + QLatin1Char('\n'));
        return 1;
    }
    if (line.helpAll()) {
        // Whether an option is hidden is fixed when it is added, so the full help needs a second
        // parser. That one never parses anything.
        CommandLine all(true);
        print(stdout, all.parser().helpText());
        return 0;
    }
    if (line.help()) {
        print(stdout, line.parser().helpText());
        return 0;
    }
    if (line.version()) {
        print(stdout, name + QLatin1Char(' ') + QCoreApplication::applicationVersion() + QLatin1Char('\n'));
        return 0;
    }
    const QStringList rest = line.parser().positionalArguments();
    // Options and their values are not counted: "-style Fusion a.csv b.csv" leaves two entries,
    // and b.csv is the one reported.
    if (rest.size() > 1) {
        print(stderr, name + QStringLiteral(": ") + CommandLine::unexpectedArgument(rest[1]) + QLatin1Char('\n') +
                          CommandLine::tryHelp() + QLatin1Char('\n'));
        return 1;
    }
    // Without a display Qt's start would abort the program.
    if (const std::optional<QString> display = unreachableDisplay(line.platform(), line.display())) {
        print(stderr, cannotOpenDisplay(*display));
        return 1;
    }
    if (fileToOpen)
        *fileToOpen = rest.value(0);
    return std::nullopt;
}

} // namespace vantrel::ui
