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
int holds = 0;
} // namespace

void ProgramEnd::end()
{
    if (ending_)
        return;
    // Set before leave(), so whatever that sets off already sees the program ending, and a nested
    // end() returns at once.
    ending_ = true;
    leave();
}

void ProgramEnd::endWhenDone()
{
    if (ending_)
        return;
    if (holds == 0)
        end();
    else
        pending_ = true;
}

EndHold::EndHold() { ++holds; }

EndHold::~EndHold()
{
    // With two holds, letting go of the first leaves 1 and ends nothing; the second reaches 0 and
    // runs the ending that endWhenDone() left pending.
    if (--holds == 0 && ProgramEnd::current().endPending())
        ProgramEnd::current().end();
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
    // Taken through current(), so it is never null: the program's own can be handed back to
    // replace() later.
    ProgramEnd *previous = &current();
    installed = end;
    return previous;
}

void endProgram() { ProgramEnd::current().end(); }

void endProgramWhenDone() { ProgramEnd::current().endWhenDone(); }

bool programEnding() { return ProgramEnd::current().ending(); }

bool programEndPending() { return ProgramEnd::current().endPending(); }

} // namespace vantrel::ui
