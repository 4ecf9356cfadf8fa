// own
#include "chooserrules.h"

// ui
#include "frmintro.h"

// Qt
#include <QPushButton>

namespace vantrel::reliability {

// Tests the chooser's widgets against the recorded events and the caller's loaded flags, and
// returns the first broken rule as text, or an empty string when all hold.
std::string ChooserRules::check(const ui::frmIntro &chooser, bool loadedS, bool loadedR) const
{
    if (loadedS && loadedR)
        return "both solver windows are open";
    // Neither flag is ever cleared, so after either event a chooser that shows again is a fault.
    const bool expectVisible = !closedByItsBox_ && !firstSearchReturned_;
    if (chooser.isVisible() != expectVisible)
        return std::string("the chooser is ") + (chooser.isVisible() ? "open" : "closed") +
               (firstSearchReturned_ ? " after the first search returned" : " while the first search runs");
    // One live button is enough to fail; with no solver window loaded, neither is checked.
    if ((loadedS || loadedR) && (chooser.cmdRandom->isEnabled() || chooser.cmdSequential->isEnabled()))
        return "the chooser's start buttons are live while a solver window is open";
    if (!chooser.cmdExit->isEnabled())
        return "E&xit is disabled";
    return {};
}

} // namespace vantrel::reliability
