// ui
#include "ui/commandline.h"
#include "ui/displaycheck.h"
#include "ui/frmintro.h"
#include "ui/translations.h"

// Qt
#include <QApplication>
#include <QIcon>

// Std
#include <optional>

int main(int argc, char **argv)
{
    QCoreApplication::setApplicationName(QStringLiteral("vantrel"));
    QCoreApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    QCoreApplication::setOrganizationName(QStringLiteral("Vantrel"));
    // Before QApplication, which needs a display even to print the help.
    if (const std::optional<int> status = vantrel::ui::handleCommandLine(argc, argv))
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

    vantrel::ui::frmIntro chooser;
    chooser.showCentred();
    return QApplication::exec();
}
