#pragma once

// own
#include "holeindicator.h"

// board
#include "board/board.h"
#include "board/hole.h"

// Std
#include <array>
#include <initializer_list>

class QWidget;

namespace vantrel::ui {

// The board: hole k is the indicator optPyramid(k) alone in its borderless container
// pctPyramid(k - 1), rows 360 twips apart and holes 510 apart, centred on the window.
class BoardDisplay {
public:
    explicit BoardDisplay(QWidget *window);

    HoleIndicator *optPyramid(int hole) const { return indicators_[static_cast<std::size_t>(hole - 1)]; }
    QWidget *pctPyramid(int index) const { return containers_[static_cast<std::size_t>(index)]; }

    // A peg on each hole of board that has one; the greyed holes drawn disabled, every
    // other one enabled.
    void show(const Board &board, std::initializer_list<Hole> greyed);

    // Twips of hole h's container: left and top.
    static int leftOf(Hole h);
    static int topOf(Hole h);

private:
    std::array<QWidget *, HoleCount> containers_{};
    std::array<HoleIndicator *, HoleCount> indicators_{};
};

} // namespace vantrel::ui
