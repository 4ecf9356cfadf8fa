// own
#include "partedrefresh.h"

namespace vantrel::ui {

void PartedRefresh::bringUpToDate()
{
    // From the start: a refresh cut short (by the program's end) has left the labels as they were.
    // One in parts that this call comes between has nothing left to do, however many whole ones
    // follow before its next part (the flag is cleared only there).
    if (nextPart_ != 0)
        partsOvertaken_ = true;
    nextPart_ = 0;
    while (bringNextPartUpToDate()) {
    }
}

bool PartedRefresh::bringPartUpToDate()
{
    if (partsOvertaken_) {
        partsOvertaken_ = false;
        return false;
    }
    return bringNextPartUpToDate();
}

bool PartedRefresh::bringNextPartUpToDate()
{
    constexpr int Labels = static_cast<int>(PegsLeftBands.size());
    const int part = nextPart_++;
    if (part == 0) {
        host_.showCaption();
        const std::int32_t count = recording_.PlayCount();
        if (count == shownCount_) {
            // The labels are as they were: on to the search's texts.
            nextPart_ = 1 + Labels;
            return true;
        }
        countingTo_ = count;
        countTexts_ = Texts::countLabels(count, recording_.tally);
        host_.showNumTried(countTexts_.numTried);
        return true;
    }
    if (part <= Labels) {
        const PegsLeftBand c = PegsLeftBands[static_cast<std::size_t>(part - 1)];
        host_.showPegsLeft(c, countTexts_.pegsLeft[c]);
        // Shown only once every label shows it.
        if (part == Labels)
            shownCount_ = countingTo_;
        return true;
    }
    if (part == 1 + Labels) {
        host_.showSearchTexts();
        return true;
    }
    if (host_.announceRows(RowsPerPart)) {
        --nextPart_;
        return true;
    }
    nextPart_ = 0;
    return false;
}

} // namespace vantrel::ui
