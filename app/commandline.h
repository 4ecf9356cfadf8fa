#pragma once

// Std
#include <optional>

namespace vantrel::ui {

// Reads the program's command line before the windows' application exists, since that one
// needs a display: --help and --version print and give exit status 0, an unknown option or
// an argument prints a short error and gives 1, and nullopt means: start the windows. Qt's
// own options (-platform, -style, -reverse...) pass, for QApplication to take. The
// application's name and version must be set first.
std::optional<int> handleCommandLine(int argc, char **argv);

} // namespace vantrel::ui
