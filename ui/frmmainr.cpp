// own
#include "frmmainr.h"
#include "controls.h"
#include "texts.h"

// Qt
#include <QLabel>

namespace vantrel::ui {

namespace {

void setTip(QLabel *label, const QString &tip)
{
    label->setToolTip(tip);
    label->setAccessibleDescription(tip);
}

} // namespace

frmMainR::frmMainR(std::optional<std::uint32_t> seed, int workers, const SolverOptions &options, QWidget *parent)
    // The clock is read every 256 plays: taken from the workers a play costs far less than a
    // look at the clock, and 256 made here still come well within a hand-over's interval.
    : SolverWindow(QStringLiteral("frmMainR"), Texts::randomName(), 624, std::make_unique<RandomSearch>(seed, workers),
                   {256, workers > 0}, options, parent)
{
}

void frmMainR::showWindow()
{
    if (!centred_) {
        centred_ = true;
        centreOnScreen(*this);
    }
    SolverWindow::showWindow();
}

void frmMainR::bringSearchTextsUpToDate()
{
    // The census is known from the set-up on; then the tips change with the counts.
    const std::optional<PlayCensus> &census = search().census();
    const Recording &recording = search().recording();
    if (!census || tipsCount_ == recording.PlayCount())
        return;
    tipsCount_ = recording.PlayCount();
    const Texts::CountTexts tips = Texts::censusTips(recording.tally, *census, userNumberSeparators());
    setTip(lblNumTried, tips.numTried);
    for (const PegsLeftClass c : PegsLeftClasses)
        setTip(pegsLeftLabel(c), tips.pegsLeft[c]);
}

} // namespace vantrel::ui
