#pragma once

// Qt
#include <QLocale>

namespace vantrel::ui {

// Installs the program's translation and Qt's own (for the texts Qt draws, such as its
// standard dialogs' buttons) for the first of the locale's UI languages that has one,
// in place of any installed by an earlier call. The program calls it once at start-up,
// before it builds a window; tests call it the same way, or with a language of their own.
// True when a translation of the program's texts was found.
bool installTranslations(const QLocale &locale = QLocale());

} // namespace vantrel::ui
