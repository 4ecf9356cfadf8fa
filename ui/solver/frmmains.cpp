// own
#include "frmmains.h"
#include "controls.h"
#include "fonts.h"
#include "playlistview.h"
#include "texts.h"
#include "twips.h"

// text
#include "text/formats.h"

// Qt
#include <QLabel>

namespace vantrel::ui {

// Sets up the sequential solver's own labels and fills them from its search. A refresh rewrites
// the empty hole and the odometer setting only when they differ from what was last shown, while
// the run statistics are worked out afresh at each call, from the search's tries and start time.
frmMainS::frmMainS(const SolverOptions &options, QWidget *parent)
    // A try costs far less than a look at the clock: the clock is read every 16384 of them.
    : SolverWindow(QStringLiteral("frmMainS"), Texts::sequentialName(), 768, std::make_unique<SequentialSearch>(),
                   {1u << 14, false}, options, parent)
{
    // The text 1 matches the initial shownEmptyHole_, so a search at hole 1 needs no first
    // rewrite; change both together.
    lblEmpty = makeLabel(this, "lblEmpty", QStringLiteral("1"), twipsRect(3720, 480, 36, 192));
    lblSet17 = makeLabel(this, "lblSet17", QString(), twipsRect(2640, 720, 96, 192));
    lblSet813 = makeLabel(this, "lblSet813", QString(), twipsRect(2640, 960, 96, 192));
    lblTimeRun = makeLabel(this, "lblTimeRun", QString(), twipsRect(2640, 1200, 36, 192));
    lblTries = makeLabel(this, "lblTries", QString(), twipsRect(2640, 1440, 36, 192));
    lblPerSec = makeLabel(this, "lblPerSec", QString(), twipsRect(2760, 1680, 36, 192));
    lblSet17->setFont(fixedFont(7.8));
    lblSet813->setFont(fixedFont(7.8));
}

void frmMainS::bringSearchTextsUpToDate()
{
    if (search().EmptyHole() != shownEmptyHole_) {
        shownEmptyHole_ = search().EmptyHole();
        setLabelText(lblEmpty, QString::number(shownEmptyHole_));
    }
    const std::optional<MoveSlotArray> &setting = search().odometerShown();
    // Two empty optionals compare equal, so the labels stay blank until there is a setting; one
    // that goes away blanks both.
    if (setting != shownSetting_) {
        shownSetting_ = setting;
        setLabelText(lblSet17, setting ? QString::fromStdString(SlotsText(*setting, 1, 7)) : QString());
        setLabelText(lblSet813, setting ? QString::fromStdString(SlotsText(*setting, 8, 13)) : QString());
    }
}

void frmMainS::ShowRunStatistics()
{
    const std::chrono::duration<double> elapsed = std::chrono::steady_clock::now() - search().StartTime();
    // The cast drops the fraction: after 90.7 seconds the texts are given 90 whole seconds, and
    // 90.7 beside them.
    const auto wholeSeconds = static_cast<std::int64_t>(elapsed.count());
    showStatisticsTexts(Texts::runStatistics(search().Tries(), wholeSeconds, elapsed.count(), userNumberSeparators()));
}

// Takes finished texts, so the labels and the window's width can be set without a search having
// run.
void frmMainS::showStatisticsTexts(const Texts::RunStatistics &texts)
{
    setLabelText(lblTries, texts.tries);
    setLabelText(lblPerSec, texts.perSec);
    setLabelText(lblTimeRun, texts.timeRun);
    // After days of running the texts pass the window's right edge; it widens rather than cut them.
    widenToShow(*this, {lblTries, lblPerSec, lblTimeRun}, lsvPlays);
}

} // namespace vantrel::ui
