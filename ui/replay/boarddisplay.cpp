// own
#include "boarddisplay.h"
#include "texts.h"
#include "twips.h"

// Qt
#include <QWidget>

// Std
#include <algorithm>

namespace vantrel::ui {

// Lays the holes out as a triangle of containers, one indicator in each, and sets them all from a
// board at each show. The window owns the widgets through their Qt parents; the arrays only point
// to them. Each row starts 255 twips further left, half the spacing, so row 3, position 2 is at
// 2213, straight below the top hole.
int BoardDisplay::leftOf(Hole h) { return 2213 - 255 * (rowOf(h) - 1) + 510 * (positionOf(h) - 1); }

int BoardDisplay::topOf(Hole h) { return 1440 + 360 * (rowOf(h) - 1); }

BoardDisplay::BoardDisplay(QWidget *window)
{
    constexpr int Size = 255;
    for (Hole h = 1; h <= HoleCount; ++h) {
        auto *container = new QWidget(window);
        container->setObjectName(QStringLiteral("pctPyramid(%1)").arg(h - 1));
        container->setGeometry(twipsRect(leftOf(h), topOf(h), Size, Size));
        // The indicator lets the mouse through, so its container tells which hole is under it.
        container->setToolTip(Texts::holeName(h));
        auto *indicator = new HoleIndicator(h, container);
        indicator->setGeometry(0, 0, px(Size), px(Size));
        containers_[static_cast<std::size_t>(h - 1)] = container;
        indicators_[static_cast<std::size_t>(h - 1)] = indicator;
    }
}

void BoardDisplay::show(const Board &board, std::initializer_list<Hole> greyed)
{
    for (Hole h = 1; h <= HoleCount; ++h) {
        HoleIndicator *indicator = optPyramid(h);
        indicator->setChecked(board.hasPeg(h));
        // Set for every hole, so greying from an earlier show does not linger.
        indicator->setEnabled(std::find(greyed.begin(), greyed.end(), h) == greyed.end());
    }
}

} // namespace vantrel::ui
