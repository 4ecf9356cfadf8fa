#pragma once

namespace vantrel::ui {

// Ending the program at once, from wherever it is: every pump point sees the flag, so
// each suspended search returns without finishing its step, every handler unwinds,
// and the event loops, the main one included, are told to exit with status 0.
void endProgram();
bool programEnding();

} // namespace vantrel::ui
