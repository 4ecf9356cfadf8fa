#pragma once

// board
#include "board/jumplist.h"
#include "board/playrecord.h"
#include "board/rotations.h"

// search
#include "search/pegtally.h"

// Qt
#include <QPointer>

// Std
#include <array>
#include <cstdint>
#include <optional>
#include <set>
#include <string>
#include <utility>
#include <vector>

class QAbstractItemModelTester;

namespace vantrel::ui {
class SolverWindow;
class frmMainR;
class frmMainS;
} // namespace vantrel::ui

namespace vantrel::reliability {

// Unsigned 128 bits: the place of an odometer setting among all 5 x 36^13 of them.
__extension__ typedef unsigned __int128 SettingIndex;

// 1 for hole 1 with every slot 1, counting the tries in the order the odometer makes them.
SettingIndex settingIndex(Hole emptyHole, const MoveSlotArray &settingSlots);
// The setting with that place: its start hole and move slots.
std::pair<Hole, MoveSlotArray> settingAt(SettingIndex index);
std::string settingText(Hole emptyHole, const MoveSlotArray &settingSlots);

// What a solver window must show and hold whatever the user did before, checked at every
// state the window passes through: its run control, its records, tallies and list, the
// replay on its board, and, in frmMainS, the odometer against the tries. One checker per
// window; it keeps what it saw at the previous check to judge the step since.
class SolverChecker {
public:
    SolverChecker(ui::SolverWindow &window, ui::frmMainS *sequential, ui::frmMainR *random);
    ~SolverChecker();
    SolverChecker(const SolverChecker &) = delete;
    SolverChecker &operator=(const SolverChecker &) = delete;

    // The test placed the sequential odometer at this setting during the first load's set-up.
    void placedOdometerAt(Hole emptyHole, const MoveSlotArray &settingSlots);

    // What the action just made did, so that the next check knows what to expect.
    // A click or Enter on the list; the number in the selected row's text, 0 when none was.
    void listClicked(std::int32_t playInSelectedRow);
    void headerClicked(int column);

    // Every check; the first fault found, or empty. Brings the window's widgets up to date
    // first, as the window itself does before every hand-over to Qt.
    std::string check();
    // Besides: every record against its first sight, and every row of the list.
    std::string fullCheck();

    // Records seen so far, in order.
    const std::vector<PlayRecord> &records() const { return seen_; }
    const JumpList &jumps() const { return jumps_; }

private:
    std::string checkRunControl();
    std::string checkRecording();
    std::string checkList(bool everyRow);
    std::string checkReplay();
    std::string checkSequential();
    std::string checkRandom();

    QPointer<ui::SolverWindow> window_;
    ui::frmMainS *sequential_;
    ui::frmMainR *random_;
    QAbstractItemModelTester *modelTester_ = nullptr;

    JumpList jumps_;
    StartRotationals startRotationals_;
    Rotationals rotationals_;

    // Records as first seen, and the rotation classes of the random window's.
    std::vector<PlayRecord> seen_;
    std::set<std::array<int, 14>> classes_;
    PegTally recount_;

    // The sequential odometer: the place of the first try after the set-up.
    SettingIndex firstTry_ = 1;
    bool sawTryPump_ = false;

    // The list's order as the header clicks so far leave it.
    int expectedSortColumn_ = 0;
    bool expectedDescending_ = false;

    // Set by the action before the check.
    bool listClicked_ = false;
    std::int32_t clickedPlay_ = 0;

    // The previous check.
    struct Seen {
        bool valid = false;
        bool active = false;
        bool stopCaption = true;
        bool minimized = false;
        std::int32_t playCount = 0;
        std::uint64_t progress = 0; // tries (frmMainS) or plays made (frmMainR)
        std::int32_t selectedPlay = 0;
        std::int32_t shownMove = 0;
        std::uint16_t greyed = 0; // bit h-1: optPyramid(h) disabled
    } last_;

    // A Stop handled while the search was active and not yet seen to return.
    struct PendingStop {
        std::uint64_t progress = 0;
        bool inSetUp = false;
        bool afterRunOut = false;
    };
    std::optional<PendingStop> pendingStop_;
    int checks_ = 0;
};

} // namespace vantrel::reliability
