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
    // The user's ending (a solver window closed, Exit, Esc): at once, unless work that must
    // not be lost is held (see EndHold); then when the last of it is let go.
    void endWhenDone();
    // An ending waits for held work.
    bool endPending() const { return pending_ && !ending_; }
    // Not ending any more (tests only).
    void reset()
    {
        ending_ = false;
        pending_ = false;
    }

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
    friend class EndHold;
    bool ending_ = false;
    bool pending_ = false;
};

// Work that the user's ending waits for, such as a save under way, held for as long as the
// hold lives; letting go of the last one ends a pending ending. The window's thread only.
class EndHold {
public:
    EndHold();
    ~EndHold();
    EndHold(const EndHold &) = delete;
    EndHold &operator=(const EndHold &) = delete;
};

// ProgramEnd::current().end(), endWhenDone(), ending() and endPending(), as the windows call them.
void endProgram();
void endProgramWhenDone();
bool programEnding();
bool programEndPending();

} // namespace vantrel::ui
