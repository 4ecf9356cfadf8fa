#pragma once

// Std
#include <string>

namespace vantrel::ui {
class frmIntro;
}

namespace vantrel::reliability {

// What the chooser must show whatever was done to it: open until the first search it
// started returns or its close box is used, its start buttons dead while a solver window
// is open, E&xit always live, and at most one solver window.
class ChooserRules {
public:
    // Its close box closed it while the program went on.
    void closedByItsBox() { closedByItsBox_ = true; }
    // A start click returned with a solver window loaded: the first search has returned.
    void firstSearchReturned() { firstSearchReturned_ = true; }

    std::string check(const ui::frmIntro &chooser, bool loadedS, bool loadedR) const;

private:
    bool closedByItsBox_ = false;
    bool firstSearchReturned_ = false;
};

} // namespace vantrel::reliability
