// ui
#include "ui/frmintro.h"
#include "ui/translations.h"

// Qt
#include <QApplication>
#include <QIcon>

int main(int argc, char **argv)
{
    QApplication app(argc, argv);
    QApplication::setApplicationName(QStringLiteral("vantrel"));
    QApplication::setApplicationVersion(QStringLiteral(VANTREL_VERSION));
    QApplication::setOrganizationName(QStringLiteral("Vantrel"));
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
