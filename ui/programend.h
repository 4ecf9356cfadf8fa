#pragma once

namespace vantrel::ui {

// The end of the program: once ended, every pump point sees it, so each suspended search
// returns without finishing its step, every handler unwinds, and the event loops, the
// main one included, are told to exit with status 0. A test may reset it, to go on in the
// same process, or replace it with one that leaves differently.
class ProgramEnd {
public:
    virtual ~ProgramEnd() = default;

    // Ends the program, once: later calls do nothing.
    void end();
    bool ending() const { return ending_; }
    // Not ending any more (tests only).
    void reset() { ending_ = false; }

    // The one the program uses.
    static ProgramEnd &current();
    // Puts end in place of the current one, nullptr for the program's own; returns the one
    // it replaced. The caller keeps ownership.
    static ProgramEnd *replace(ProgramEnd *end);

protected:
    // Hides every window, which also ends a modal message box's own loop, and tells every
    // event loop to exit with status 0.
    virtual void leave();

private:
    bool ending_ = false;
};

// ProgramEnd::current().end() and ending(), as the windows call them.
void endProgram();
bool programEnding();

} // namespace vantrel::ui
