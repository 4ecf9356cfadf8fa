// own
#include "programend.h"

// Qt
#include <QApplication>
#include <QWidget>

namespace vantrel::ui {

namespace {
ProgramEnd &programsOwn()
{
    static ProgramEnd own;
    return own;
}
ProgramEnd *installed = nullptr;
} // namespace

void ProgramEnd::end()
{
    if (ending_)
        return;
    ending_ = true;
    leave();
}

void ProgramEnd::leave()
{
    const auto windows = QApplication::topLevelWidgets();
    for (QWidget *window : windows)
        window->hide();
    QCoreApplication::exit(0);
}

ProgramEnd &ProgramEnd::current() { return installed ? *installed : programsOwn(); }

ProgramEnd *ProgramEnd::replace(ProgramEnd *end)
{
    ProgramEnd *previous = &current();
    installed = end;
    return previous;
}

void endProgram() { ProgramEnd::current().end(); }

bool programEnding() { return ProgramEnd::current().ending(); }

} // namespace vantrel::ui
