#pragma once

// Qt
#include <QString>

// Std
#include <optional>

namespace vantrel::ui {

// Whether the windows can reach a display, asked before the windows' application exists:
// without one Qt's start aborts the program. platform and display: the -platform and
// -display options given, empty when none. The X11 platform (what a desktop without Wayland
// and a program without -platform get) is tried for real, by connecting to its server; the
// others are left to Qt, whose failure cannotOpenDisplayOnQtsFailure() catches.
// Returns the display that cannot be opened ("" for none named), nothing when it can.
std::optional<QString> unreachableDisplay(const QString &platform, const QString &display);

// "vantrel: cannot open display :1", as the command line's errors are put, with a line break.
QString cannotOpenDisplay(const QString &display);

// From here until the guard goes, Qt's fatal failure to start its window system ends the
// program with cannotOpenDisplay() and exit status 1, not with an abort.
class CannotOpenDisplayGuard {
public:
    CannotOpenDisplayGuard();
    ~CannotOpenDisplayGuard();
    CannotOpenDisplayGuard(const CannotOpenDisplayGuard &) = delete;
    CannotOpenDisplayGuard &operator=(const CannotOpenDisplayGuard &) = delete;
};

} // namespace vantrel::ui
