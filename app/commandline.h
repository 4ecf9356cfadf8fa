#pragma once

// Qt
#include <QString>

// Std
#include <optional>

namespace vantrel::ui {

// Reads the program's command line before the windows' application exists, since that one
// needs a display: --help and --version print and give exit status 0, an unknown option or
// more than one argument prints a short error and gives 1, as does a display that cannot be
// opened, and nullopt means: start the windows, with the file of plays given (fileToOpen, empty
// when none) in the random window. Qt's own options (-platform, -style, -reverse...) pass, for
// QApplication to take. The application's name and version must be set first.
std::optional<int> handleCommandLine(int argc, char **argv, QString *fileToOpen = nullptr);

} // namespace vantrel::ui
