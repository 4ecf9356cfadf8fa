// The real program's command line, run in a process of its own, on the offscreen platform and
// with no display at all: --help and --version print and leave with status 0 without opening
// a window (one would keep the program running, or abort it with no display), an unknown
// option or an argument says so in two lines and leaves with status 1, and Qt's own options
// pass. The man page and the desktop entry agree with what the program says of itself.

// own
#include "childprocess.h"

// ui
#include "translations.h"

// Qt
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QTest>

using namespace vantrel;
using namespace vantrel::reliability;

namespace {

// Starts the program under test as a child process for each case and judges it by its exit code,
// standard output and standard error. main() takes three paths off the command line before Qt Test
// reads the rest, initTestCase() stops the run if one does not serve, and the data functions pair
// argument lists with an environment with or without a display. The later tests take what the
// program prints for --help and --version as the reference for the man page and the desktop entry.
// The paths are set once, in main(), and only read afterwards.
QString programPath;
QString desktopEntryPath;
QString manPagePath;

// The macro must expand to a quoted string. Both the output of --version and the heading of the
// man page are held against it.
const QString version = QStringLiteral(VANTREL_VERSION);

// Nothing the program could reach a window system through.
const QStringList noDisplay{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("DISPLAY"),
                            QStringLiteral("WAYLAND_DISPLAY")};
// The tests look for English words such as "Usage: ", so the child's language is fixed whatever
// the machine is set to.
const QStringList english{QStringLiteral("LANGUAGE=en"), QStringLiteral("LC_ALL=C.UTF-8")};

// Text ending in a newline splits into one empty piece too many, which is dropped: "a\nb\n" gives
// two lines and empty text gives none. Only one piece goes, so a blank line at the end still
// counts as a line.
QStringList linesOf(const QByteArray &text)
{
    QStringList lines = QString::fromLocal8Bit(text).split(QLatin1Char('\n'));
    if (!lines.isEmpty() && lines.last().isEmpty())
        lines.removeLast();
    return lines;
}

// The two outputs go into one arg() call, which fills %3 and %4 in a single pass. With a call for
// each, a "%4" printed by the child would be taken for a placeholder.
QString report(const ChildRun &run)
{
    return QStringLiteral("exit %1 (%2)\n--- standard output:\n%3--- standard error:\n%4")
        .arg(run.exitCode)
        .arg(run.exitStatus == QProcess::NormalExit ? QStringLiteral("normal") : QStringLiteral("crashed"))
        .arg(QString::fromLocal8Bit(run.out), QString::fromLocal8Bit(run.err));
}

// The options --help lists, as "-h", "--help"...: the words opening its lines after "Options:".
QStringList listedOptions(const QByteArray &help)
{
    // An option must follow white space at the start of its line, so the "Usage:" line is passed
    // over. "  -h, --help  Text" captures "-h" and "--help"; "  --help-all  Text" captures
    // "--help-all" and leaves the second group empty.
    static const QRegularExpression option(QStringLiteral("^\\s+(-[-\\w]+)(?:, (--[-\\w]+))?"));
    QStringList found;
    for (const QString &line : linesOf(help)) {
        const QRegularExpressionMatch match = option.match(line);
        if (match.hasMatch())
            found << match.captured(1) << match.captured(2);
    }
    // Lines with a single option left an empty second capture. An empty string is contained in any
    // text, so keeping it would test nothing.
    found.removeAll(QString());
    return found;
}

// A file that cannot be read gives empty text, in which the callers then fail to find what they
// look for.
QString fileText(const QString &path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

class ProgramOptions : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this first and skips the test functions when it fails, so a bad path is
    // reported once and not by every case. A path that was not given is empty and fails here too.
    void initTestCase()
    {
        QVERIFY2(QFileInfo(programPath).isExecutable(), "start with --program PATH");
        QVERIFY2(QFileInfo::exists(desktopEntryPath), "start with --desktop-entry PATH");
        QVERIFY2(QFileInfo::exists(manPagePath), "start with --man-page PATH");
    }

    void helpAndVersionPrintAndLeave_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        // A word the output must hold, and for --version the whole output.
        QTest::addColumn<QString>("holds");
        QTest::addColumn<QString>("exactly");
        const QString versionLine = QStringLiteral("vantrel ") + version + QLatin1Char('\n');
        for (const bool display : {true, false}) {
            const QString where = display ? QStringLiteral("offscreen") : QStringLiteral("no display");
            const QStringList environment = display ? english : english + noDisplay;
            const auto row = [&](const char *name, const QStringList &arguments, const QString &holds,
                                 const QString &exactly) {
                QTest::addRow("%s, %s", name, qPrintable(where)) << arguments << environment << holds << exactly;
            };
            row("--help", {QStringLiteral("--help")}, QStringLiteral("--version"), {});
            row("-h", {QStringLiteral("-h")}, QStringLiteral("--help-all"), {});
            row("--help-all", {QStringLiteral("--help-all")}, QStringLiteral("--platform"), {});
            row("--version", {QStringLiteral("--version")}, {}, versionLine);
            row("-v", {QStringLiteral("-v")}, {}, versionLine);
            // Qt's options, with one dash or two, with the value apart or after "=".
            row("-platform offscreen --version",
                {QStringLiteral("-platform"), QStringLiteral("offscreen"), QStringLiteral("--version")}, {}, versionLine);
            row("--style=Fusion -reverse -v", {QStringLiteral("--style=Fusion"), QStringLiteral("-reverse"), QStringLiteral("-v")},
                {}, versionLine);
        }
    }
    void helpAndVersionPrintAndLeave()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, holds);
        QFETCH(QString, exactly);
        const ChildRun run = runChild(programPath, arguments, {}, environment);
        QVERIFY2(run.finished && run.exitStatus == QProcess::NormalExit && run.exitCode == 0, qPrintable(report(run)));
        QVERIFY2(run.err.isEmpty(), qPrintable(report(run)));
        const QString out = QString::fromLocal8Bit(run.out);
        if (!exactly.isEmpty())
            QCOMPARE(out, exactly);
        else
            // The program's name, not the path it was started by.
            QVERIFY2(out.startsWith(QLatin1String("Usage: vantrel [options]")) && out.contains(holds),
                     qPrintable(report(run)));
    }

    void aWrongCommandLineSaysSoAndFails_data()
    {
        QTest::addColumn<QStringList>("arguments");
        QTest::addColumn<QStringList>("environment");
        // What the first line names.
        QTest::addColumn<QString>("names");
        for (const bool display : {true, false}) {
            const QString where = display ? QStringLiteral("offscreen") : QStringLiteral("no display");
            const QStringList environment = display ? english : english + noDisplay;
            const auto row = [&](const char *name, const QStringList &arguments, const QString &names) {
                QTest::addRow("%s, %s", name, qPrintable(where)) << arguments << environment << names;
            };
            row("--frobnicate", {QStringLiteral("--frobnicate")}, QStringLiteral("frobnicate"));
            // Short options are not run together: -hv is one unknown word, as Qt reads -platform.
            row("-hv", {QStringLiteral("-hv")}, QStringLiteral("hv"));
            // One file of plays at most.
            row("two arguments", {QStringLiteral("plays.csv"), QStringLiteral("more.csv")}, QStringLiteral("more.csv"));
            row("a Qt option without its value", {QStringLiteral("-platform")}, QStringLiteral("platform"));
            row("an unknown option after --version", {QStringLiteral("--version"), QStringLiteral("--frobnicate")},
                QStringLiteral("frobnicate"));
        }
    }
    void aWrongCommandLineSaysSoAndFails()
    {
        QFETCH(QStringList, arguments);
        QFETCH(QStringList, environment);
        QFETCH(QString, names);
        const ChildRun run = runChild(programPath, arguments, {}, environment);
        QVERIFY2(run.finished && run.exitStatus == QProcess::NormalExit && run.exitCode == 1, qPrintable(report(run)));
        QVERIFY2(run.out.isEmpty(), qPrintable(report(run)));
        const QStringList lines = linesOf(run.err);
        QVERIFY2(lines.size() == 2, qPrintable(report(run)));
        QVERIFY2(lines[0].startsWith(QLatin1String("vantrel: ")) && lines[0].contains(names), qPrintable(report(run)));
        QVERIFY2(lines[1].contains(QLatin1String("vantrel --help")), qPrintable(report(run)));
    }

    // No display to open, named or not, with the X11 platform that a desktop program gets by
    // default or the one asked for: one line says so and the program leaves with status 1,
    // never with an abort.
    void noDisplayIsAnErrorNotACrash_data()
    {
        QTest::addColumn<QStringList>("environment");
        QTest::addColumn<QString>("said");
        QTest::newRow("none at all") << english + noDisplay << QStringLiteral("vantrel: cannot open display");
        // A display number no server here listens on.
        QTest::newRow("a display without a server")
            << english + QStringList{QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("WAYLAND_DISPLAY"),
                                     QStringLiteral("DISPLAY=:7391")}
            << QStringLiteral("vantrel: cannot open display :7391");
        // Left to Qt, whose failure is caught as it happens.
        QTest::newRow("a platform that does not start")
            << english + QStringList{QStringLiteral("DISPLAY"), QStringLiteral("WAYLAND_DISPLAY"),
                                     QStringLiteral("QT_QPA_PLATFORM=wayland")}
            << QStringLiteral("vantrel: cannot open display");
    }
    void noDisplayIsAnErrorNotACrash()
    {
        QFETCH(QStringList, environment);
        QFETCH(QString, said);
        const ChildRun run = runChild(programPath, {}, {}, environment);
        QVERIFY2(run.finished && run.exitStatus == QProcess::NormalExit && run.exitCode == 1, qPrintable(report(run)));
        QVERIFY2(run.out.isEmpty(), qPrintable(report(run)));
        const QStringList lines = linesOf(run.err);
        QVERIFY2(!lines.isEmpty() && lines.last() == said, qPrintable(report(run)));
    }

    // In the user's language: the program's own words and Qt's.
    void theHelpSpeaksTheUsersLanguage()
    {
        // Installs the German texts in the test's own process, so that the expected words come
        // from the translation and are not copied here.
        QVERIFY(ui::installTranslations(QLocale(QLocale::German, QLocale::Germany)));
        const QString description = QCoreApplication::translate(
            "vantrel::ui::Texts", "Explores the 15-hole triangular peg-jumping puzzle: a sequential and a "
                                        "random search, each in a window of its own.");
        // translate() hands back the English source when it finds no translation. Without this
        // line, a child that also stayed English would pass.
        QVERIFY(!description.startsWith(QLatin1String("Explores")));
        const ChildRun run = runChild(programPath, {QStringLiteral("--help")}, {},
                                      noDisplay + QStringList{QStringLiteral("LANGUAGE=de"), QStringLiteral("LANG=de_DE.UTF-8"),
                                                              QStringLiteral("LC_ALL=de_DE.UTF-8")});
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(report(run)));
        // Only the first 30 characters are looked for, so a line broken further on in the
        // description does no harm.
        QVERIFY2(QString::fromLocal8Bit(run.out).contains(description.left(30)), qPrintable(report(run)));
    }

    // Every option the help lists is in the man page, which carries the program's version.
    void theManPageHasEveryOption()
    {
        const ChildRun run = runChild(programPath, {QStringLiteral("--help")}, {}, english + noDisplay);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(report(run)));
        const QStringList options = listedOptions(run.out);
        // If the pattern no longer fitted the help's layout, the list would be empty and the loop
        // below would pass without testing anything.
        QVERIFY2(options.contains(QStringLiteral("--version")) && options.contains(QStringLiteral("-h")),
                 qPrintable(options.join(QLatin1Char(' '))));
        const QString page = fileText(manPagePath);
        for (QString option : options) {
            // Man page source writes a literal dash as "\-", so "--help" is looked for as
            // "\-\-help".
            option.replace(QLatin1Char('-'), QStringLiteral("\\-"));
            QVERIFY2(page.contains(option), qPrintable(option + QStringLiteral(" is not in ") + manPagePath));
        }
        // The multiline option lets ^ match at the start of any line, so the heading need not open
        // the file. Without a match the captured text is empty and differs from the version.
        static const QRegularExpression heading(QStringLiteral("^\\.TH VANTREL 1 \"[^\"]*\" \"Vantrel ([^\"]+)\""),
                                                QRegularExpression::MultilineOption);
        QCOMPARE(heading.match(page).captured(1), version);
    }

    // The desktop finds the program's windows by their class, which is the program's name.
    void theDesktopEntryNamesTheProgramAndItsWindowClass()
    {
        const ChildRun run = runChild(programPath, {QStringLiteral("--version")}, {}, english + noDisplay);
        QVERIFY2(run.finished && run.exitCode == 0, qPrintable(report(run)));
        // The first word of the version line: "vantrel 1.0" gives "vantrel".
        const QString name = QString::fromLocal8Bit(run.out).section(QLatin1Char(' '), 0, 0);
        QCOMPARE(name, QFileInfo(programPath).fileName());
        // Whole lines are compared, so a longer name that merely begins with this one does not
        // pass.
        const QStringList entry = fileText(desktopEntryPath).split(QLatin1Char('\n'));
        QVERIFY(entry.contains(QStringLiteral("StartupWMClass=") + name));
        QVERIFY(entry.contains(QStringLiteral("Exec=") + name));
    }
};

int main(int argc, char **argv)
{
    // No GUI application here: the test itself must run without a display.
    QCoreApplication app(argc, argv);
    QStringList rest;
    const QStringList arguments = app.arguments();
    // An option takes the argument after it, and ++i steps over that value. One standing last
    // without a value goes to Qt Test with the rest, as does arguments[0], which qExec() expects
    // to be the program's name.
    for (qsizetype i = 0; i < arguments.size(); ++i) {
        if (arguments[i] == QStringLiteral("--program") && i + 1 < arguments.size())
            programPath = arguments[++i];
        else if (arguments[i] == QStringLiteral("--desktop-entry") && i + 1 < arguments.size())
            desktopEntryPath = arguments[++i];
        else if (arguments[i] == QStringLiteral("--man-page") && i + 1 < arguments.size())
            manPagePath = arguments[++i];
        else
            rest << arguments[i];
    }
    ProgramOptions test;
    return QTest::qExec(&test, rest);
}

#include "program_options.moc"
