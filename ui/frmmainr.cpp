// own
#include "frmmainr.h"

// Qt
#include <QGuiApplication>
#include <QScreen>

namespace vantrel::ui {

frmMainR::frmMainR(std::optional<std::uint32_t> seed, QWidget *parent)
    // A draw takes a few nanoseconds: the clock is read every 1024 of them.
    : SolverWindow(QStringLiteral("frmMainR"), QStringLiteral("Random"), 624, search_, 1024, parent), search_(seed)
{
    attachPlayList();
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

} // namespace vantrel::ui
