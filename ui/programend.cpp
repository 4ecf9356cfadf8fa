// own
#include "programend.h"

// Qt
#include <QApplication>
#include <QWidget>

namespace vantrel::ui {

namespace {
bool ending = false;
} // namespace

void endProgram()
{
    if (ending)
        return;
    ending = true;
    // Hiding every window also ends a modal message box's own loop.
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QCoreApplication::exit(0);
}

bool programEnding() { return ending; }

} // namespace vantrel::ui
