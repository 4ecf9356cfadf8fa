// own
#include "translations.h"

// Qt
#include <QCoreApplication>
#include <QLibraryInfo>
#include <QTranslator>

// Std
#include <memory>

namespace vantrel::ui {

namespace {

// The translators in place, kept so that a later call can take them out again.
std::unique_ptr<QTranslator> programTranslator;
std::unique_ptr<QTranslator> qtTranslator;

void replace(std::unique_ptr<QTranslator> &installed, std::unique_ptr<QTranslator> loaded)
{
    if (installed)
        QCoreApplication::removeTranslator(installed.get());
    installed = std::move(loaded);
    if (installed)
        QCoreApplication::installTranslator(installed.get());
}

// The translation named for the first of the locale's UI languages that has one, or none.
std::unique_ptr<QTranslator> load(const QLocale &locale, const QString &name, const QString &folder)
{
    auto translator = std::make_unique<QTranslator>();
    if (!translator->load(locale, name, QStringLiteral("_"), folder))
        return nullptr;
    return translator;
}

} // namespace

bool installTranslations(const QLocale &locale)
{
    // The program's own are built into it (see translations/); Qt's come with Qt.
    replace(programTranslator, load(locale, QStringLiteral("vantrel"), QStringLiteral(":/i18n")));
    replace(qtTranslator, load(locale, QStringLiteral("qtbase"), QLibraryInfo::path(QLibraryInfo::TranslationsPath)));
    return programTranslator != nullptr;
}

} // namespace vantrel::ui
