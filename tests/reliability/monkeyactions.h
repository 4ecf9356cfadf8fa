#pragma once

// own
#include "actionstack.h"

// Std
#include <cstdint>
#include <span>
#include <string>

class QMessageBox;

namespace vantrel::ui {
class PlayListModel;
class PlayListView;
class SolverWindow;
class frmIntro;
} // namespace vantrel::ui

namespace vantrel::reliability {

class Monkey;
class SolverChecker;

// What an action on a solver window sees: the window as it is at this turn.
struct WindowTurn {
    Monkey &monkey;
    ui::SolverWindow &w;
    Target target;
    SolverChecker &checker;
    ui::PlayListView *view;
    ui::PlayListModel *model;
    int rows;
    std::string captionName; // "Stop" or "Start"

    // A row to act on: the first or last, one on the screen, or any.
    int chooseRow() const;
    std::string rowLabel(int row) const;
    // The play number the row shows.
    std::int32_t playIn(int row) const;
};

// What an action on the chooser sees. Ending actions are rare while a search runs, so that
// the runs last; the run's end ends the program in any case.
struct ChooserTurn {
    Monkey &monkey;
    ui::frmIntro &chooser;
    bool mayEnd;
    bool focusOnExit;
    bool solverOpen;
};

struct BoxTurn {
    Monkey &monkey;
    QMessageBox &box;
};

// An action the monkey may choose: its name, how often it comes, and what it does. The
// action logs itself through Monkey::perform, with what it acted on.
template <class Turn> struct Action {
    const char *name;
    int weight;
    void (*act)(Turn &);
};

// The solver window's run control, chosen more often while the first load builds its tables.
extern const std::span<const Action<WindowTurn>> RunControlActions;
// Every action on a solver window, the run control included.
extern const std::span<const Action<WindowTurn>> WindowActions;
extern const std::span<const Action<ChooserTurn>> ChooserActions;
// With "No more plays!" open.
extern const std::span<const Action<BoxTurn>> BoxActions;

} // namespace vantrel::reliability
