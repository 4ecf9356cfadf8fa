// ui
#include "commandline.h"
#include "displaycheck.h"
#include "frmintro.h"
#include "frmmainr.h"
#include "openplays.h"
#include "translations.h"

// platform
#include "platform/workerthreads.h"

// Qt
#include <QApplication>
#include <QDir>
#include <QTimer>
#include <QIcon>

// Std
#include <optional>

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("vantrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
    // Before QApplication, which needs a display even to print the help.
    QString fileToOpen;
    if (const std::optional<int> status = vantrel::ui::handleCommandLine(argc, argv, &fileToOpen))
        return *status;

    std::optional<vantrel::ui::CannotOpenDisplayGuard> displayGuard(std::in_place);
    QApplication app(argc, argv);
    displayGuard.reset();
    // On Wayland the window's app id; on X11 the window class is the application's name,
    // which the desktop entry names as its StartupWMClass.
    QGuiApplication::setDesktopFileName(QStringLiteral("io.github.vantrel.Vantrel"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/icons/vantrel.svg")));
    // The program ends only by its own rules: a solver window closing, Exit, or the
    // chooser closing before a choice.
    QApplication::setQuitOnLastWindowClosed(false);
    vantrel::ui::installTranslations();

    if (!fileToOpen.isEmpty()) {
        // A collection to go on with: the random window at once, without the chooser.
        const QString path = QDir::current().absoluteFilePath(fileToOpen);
        vantrel::ui::frmMainR random(std::nullopt, vantrel::DefaultWorkers());
        random.openPlays()->openFile(path);
        QTimer::singleShot(0, &random, [&random] { random.showFromChooser(); });
        return QApplication::exec();
    }
    vantrel::ui::frmIntro chooser;
    chooser.showCentred();
    return QApplication::exec();
}
