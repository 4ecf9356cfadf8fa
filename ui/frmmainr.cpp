// own
#include "frmmainr.h"
#include "controls.h"
#include "texts.h"

// Qt
#include <QGuiApplication>
#include <QLabel>
#include <QLoggingCategory>
#include <QScreen>

namespace vantrel::ui {

namespace {

// Says how the random search makes its plays, when asked for: QT_LOGGING_RULES=vantrel.search.info=true.
// Quiet by default, as the program writes nothing to standard error unless something is wrong.
Q_LOGGING_CATEGORY(searchLog, "vantrel.search", QtWarningMsg)

void setTip(QLabel *label, const QString &tip)
{
    label->setToolTip(tip);
    label->setAccessibleDescription(tip);
}

} // namespace

frmMainR::frmMainR(std::optional<std::uint32_t> seed, int workers, QWidget *parent)
    // A play taken from the workers costs a few nanoseconds, one made here about a
    // microsecond: the clock is read every 256 of them.
    : SolverWindow(QStringLiteral("frmMainR"), Texts::randomName(), 624, search_, 256, parent),
      search_(seed, workers)
{
    attachPlayList();
    qCInfo(searchLog, "random plays made by the %s path on %d worker threads",
           std::string(PlayMaker::name(search_.path())).c_str(), search_.workers());
}

void frmMainR::showWindow()
{
    if (!centred_) {
        centred_ = true;
        if (const QScreen *screen = QGuiApplication::primaryScreen()) {
            QRect frame(QPoint(), size());
            frame.moveCenter(screen->availableGeometry().center());
            setGeometry(frame); // the client area, which move() would not place
        }
    }
    SolverWindow::showWindow();
}

void frmMainR::bringSearchTextsUpToDate()
{
    // The census is known from the set-up on; then the tips change with the counts.
    const std::optional<PlayCensus> &census = search_.census();
    const Recording &recording = search_.recording();
    if (!census || tipsCount_ == recording.PlayCount())
        return;
    tipsCount_ = recording.PlayCount();
    const Texts::CensusTips texts = Texts::censusTips(recording.tally, *census, userNumberSeparators());
    setTip(lblNumTried, texts.numTried);
    setTip(lbl1, texts.oneLeft);
    setTip(lbl2, texts.twoLeft);
    setTip(lbl3, texts.threeLeft);
    setTip(lbl4, texts.fourOrMoreLeft);
}

} // namespace vantrel::ui
