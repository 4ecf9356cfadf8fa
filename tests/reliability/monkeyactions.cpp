// GCC 12 warns wrongly about std::string's operator+ once inlined (its bug 105651).
#if defined(__GNUC__) && !defined(__clang__) && __GNUC__ == 12
#pragma GCC diagnostic ignored "-Wrestrict"
#endif

// own
#include "monkeyactions.h"
#include "monkey.h"
#include "windowsystem.h"

// ui
#include "frmintro.h"
#include "holeindicator.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "programend.h"

// Qt
#include <QHeaderView>
#include <QItemSelectionModel>
#include <QMessageBox>
#include <QMouseEvent>
#include <QPushButton>
#include <QScrollBar>
#include <QTest>
#include <QWheelEvent>

namespace vantrel::reliability {

namespace {

// Supplies the weighted tables of user actions from which the monkey draws: for a solver window,
// for the chooser and for the message box. An entry gets a turn, settles its rows, points and keys
// with the monkey's dice, and then hands perform a name for the log and a closure that does the
// deed. Some closures deliver mouse, key or wheel events, others call the window's handlers
// directly. Where a click on the list or a header is meant to have an effect, the closure tells
// the checker before it delivers the input. Closures hold the turn by reference, so it has to last
// until perform returns.
std::int32_t playInText(const QString &text)
{
    bool ok = false;
    const int n = text.toInt(&ok);
    // Text that is not a number gives 0, the value that listClicked gets for a click on no play.
    return ok ? n : 0;
}

void idle(Monkey &monkey) { monkey.perform(Target::None, "idle", [] {}); }

// Keys go to the widget that has the focus, as they would from the keyboard, and to the window
// itself when none has it.
QWidget *focusIn(QWidget *window) { return window->focusWidget() ? window->focusWidget() : window; }

// A mouse click as the window system delivers it: to the window, at a point of the widget.
void clickThroughTheWindow(QWidget &window, QWidget *widget)
{
    const QPointF at = widget->mapTo(&window, widget->rect().center());
    QWindow *handle = window.windowHandle();
    // A widget has a window handle only once its native window exists; without one there is
    // nothing to deliver to.
    if (!handle)
        return;
    const QPointF global = handle->mapToGlobal(at);
    QMouseEvent press(QEvent::MouseButtonPress, at, global, Qt::LeftButton, Qt::LeftButton, Qt::NoModifier);
    // Sent to the QWindow, so that Qt itself finds the widget under the point and applies its
    // rules for which one gets the mouse. QTest::mouseClick would hand the events straight to the
    // widget named. The button state is the one after the event: left held for the press, none for
    // the release.
    QCoreApplication::sendEvent(handle, &press);
    QMouseEvent release(QEvent::MouseButtonRelease, at, global, Qt::LeftButton, Qt::NoButton, Qt::NoModifier);
    QCoreApplication::sendEvent(handle, &release);
}

// The weights are relative and add up to 98: idle with 14 gets one turn in seven, the four
// run-control entries with 20 about one in five. A changed weight or order changes what a given
// seed plays, so older seeds no longer repeat their runs.
const Action<WindowTurn> windowActions[] = {
    // The run control first: RunControlActions are these four.
    {"click cmdStopStart", 10,
     [](WindowTurn &t) {
         t.monkey.perform(t.target, "click(cmdStopStart " + t.captionName + ")", [&t] { t.monkey.click(t.w.cmdStopStart); });
     }},
    {"click cmdStopStart twice", 5,
     [](WindowTurn &t) {
         t.monkey.perform(t.target, "click(cmdStopStart " + t.captionName + ") twice", [&t] {
             t.monkey.click(t.w.cmdStopStart);
             // The first click may start a search and return only when that is over. A nested step
             // may have ended the program meanwhile, and then the window must be left alone.
             if (!ui::programEnding())
                 t.monkey.click(t.w.cmdStopStart);
         });
     }},
    {"Space on cmdStopStart", 3,
     [](WindowTurn &t) {
         t.monkey.perform(t.target, "Space(cmdStopStart " + t.captionName + ")",
                          [&t] { QTest::keyClick(t.w.cmdStopStart, Qt::Key_Space); });
     }},
    {"cmdStopStart_Click", 2,
     [](WindowTurn &t) {
         // Calls the handler directly, past the test for an enabled and visible button that click
         // makes.
         t.monkey.perform(t.target, "cmdStopStart_Click(" + t.captionName + ")", [&t] { t.w.cmdStopStart_Click(); });
     }},
    {"idle", 14, [](WindowTurn &t) { idle(t.monkey); }},
    {"click a row", 8,
     [](WindowTurn &t) {
         if (t.rows == 0) {
             t.monkey.perform(t.target, "click(empty list)", [&t] {
                 // The checker learns which play to expect before the click is delivered; 0 stands
                 // for none.
                 t.checker.listClicked(0);
                 QTest::mouseClick(t.view->viewport(), Qt::LeftButton, {}, QPoint(5, 5));
             });
             return;
         }
         const int row = t.chooseRow();
         // Scrolling comes first, because visualRect gives the row's place for the present scroll
         // position. The point and the play are then fixed before perform, so the log and the
         // checker speak of the same row as the click.
         t.view->scrollTo(t.model->index(row, 0));
         const int column = t.monkey.pick(2);
         const QPoint at = t.view->visualRect(t.model->index(row, column)).center();
         const std::int32_t play = t.playIn(row);
         // A click at a point outside the viewport would not test the row, so this is reported as
         // a fault and no action is made.
         if (!t.view->viewport()->rect().contains(at)) {
             t.monkey.fail("row " + std::to_string(row) + " is not on the screen after scrolling to it");
             return;
         }
         t.monkey.perform(t.target, "click(row " + t.rowLabel(row) + ")", [&t, play, at] {
             t.checker.listClicked(play);
             QTest::mouseClick(t.view->viewport(), Qt::LeftButton, {}, at);
         });
     }},
    {"select a row, then lsvPlays_Click", 6,
     [](WindowTurn &t) {
         if (t.rows == 0) {
             t.monkey.perform(t.target, "lsvPlays_Click(no row)", [&t] {
                 t.checker.listClicked(0);
                 t.w.lsvPlays_Click();
             });
             return;
         }
         // The row is selected through the selection model, without the mouse, so it need not be
         // on the screen and nothing is scrolled.
         const int row = t.chooseRow();
         const std::int32_t play = t.playIn(row);
         t.monkey.perform(t.target, "select+lsvPlays_Click(row " + t.rowLabel(row) + ")", [&t, row, play] {
             // Replaces an earlier selection by this one whole row, so that the handler finds the
             // play named to the checker.
             t.view->selectionModel()->select(t.model->index(row, 0),
                                              QItemSelectionModel::ClearAndSelect | QItemSelectionModel::Rows);
             t.checker.listClicked(play);
             t.w.lsvPlays_Click();
         });
     }},
    {"click where no row is", 2,
     [](WindowTurn &t) {
         // Three pixels below the last row: with its bottom at 97 the click goes to 100, if the
         // viewport is higher than that. When the rows fill the view or the roll says so, the
         // selection is cleared and the handler called instead, which also amounts to a click on
         // no play.
         const int y = t.rows == 0 ? 2 : t.view->visualRect(t.model->index(t.rows - 1, 0)).bottom() + 3;
         if (y < t.view->viewport()->height() && t.monkey.chance(50)) {
             t.monkey.perform(t.target, "click(below the rows)", [&t, y] {
                 t.checker.listClicked(0);
                 QTest::mouseClick(t.view->viewport(), Qt::LeftButton, {}, QPoint(10, y));
             });
         } else {
             t.monkey.perform(t.target, "clear+lsvPlays_Click", [&t] {
                 t.view->selectionModel()->clearSelection();
                 t.checker.listClicked(0);
                 t.w.lsvPlays_Click();
             });
         }
     }},
    {"a key in the list", 4,
     [](WindowTurn &t) {
         // The two arrays run in parallel, and the pick below has their length of seven written
         // out: a new key needs all three changed.
         static const Qt::Key keys[] = {Qt::Key_Up,   Qt::Key_Down, Qt::Key_PageUp, Qt::Key_PageDown,
                                        Qt::Key_Home, Qt::Key_End,  Qt::Key_Space};
         static const char *const names[] = {"Up", "Down", "PageUp", "PageDown", "Home", "End", "Space"};
         const int k = t.monkey.pick(7);
         t.monkey.perform(t.target, std::string("key(list ") + names[k] + ")",
                          [&t, k] { QTest::keyClick(t.view, keys[k]); });
     }},
    {"Enter in the list", 3,
     [](WindowTurn &t) {
         // Enter means the selected row, or, when none is, the row with the focus frame.
         const QModelIndexList selected = t.view->selectionModel()->selectedRows(0);
         const QModelIndex row = selected.isEmpty() ? t.view->currentIndex() : selected.first();
         // With no row selected and no current one the index is invalid, and the checker is told
         // 0.
         const std::int32_t play = row.isValid() ? t.playIn(row.row()) : 0;
         t.monkey.perform(t.target, "Enter(list, play " + std::to_string(play) + ")", [&t, play] {
             t.checker.listClicked(play);
             QTest::keyClick(t.view, Qt::Key_Return);
         });
     }},
    {"click cmdNext", 9,
     [](WindowTurn &t) { t.monkey.perform(t.target, "click(cmdNext)", [&t] { t.monkey.click(t.w.cmdNext); }); }},
    {"click cmdPrev", 6,
     [](WindowTurn &t) { t.monkey.perform(t.target, "click(cmdPrev)", [&t] { t.monkey.click(t.w.cmdPrev); }); }},
    {"Space on cmdNext", 2,
     [](WindowTurn &t) {
         t.monkey.perform(t.target, "Space(cmdNext)", [&t] {
             // The key goes straight to the button, so the test that click makes for the mouse has
             // to be made here.
             if (t.w.cmdNext->isEnabled())
                 QTest::keyClick(t.w.cmdNext, Qt::Key_Space);
         });
     }},
    {"cmdNext_Click", 2,
     [](WindowTurn &t) { t.monkey.perform(t.target, "cmdNext_Click", [&t] { t.w.cmdNext_Click(); }); }},
    {"cmdPrev_Click", 2,
     [](WindowTurn &t) { t.monkey.perform(t.target, "cmdPrev_Click", [&t] { t.w.cmdPrev_Click(); }); }},
    {"click a header", 5,
     [](WindowTurn &t) {
         // Columns count from 1 for the checker and the handler, sections of the header from 0.
         // Column 2 is section 1: if that starts at 80 and is 60 wide, the click lands in its
         // middle at 110.
         const int column = 1 + t.monkey.pick(2);
         QHeaderView *header = t.view->header();
         const QPoint at(header->sectionViewportPosition(column - 1) + header->sectionSize(column - 1) / 2,
                         header->height() / 2);
         t.monkey.perform(t.target, "click(header " + std::to_string(column) + ")", [&t, column, header, at] {
             t.checker.headerClicked(column);
             QTest::mouseClick(header->viewport(), Qt::LeftButton, {}, at);
         });
     }},
    {"lsvPlays_ColumnClick", 3,
     [](WindowTurn &t) {
         // Counted from 1 as above; the handler is called without the header taking part.
         const int column = 1 + t.monkey.pick(2);
         t.monkey.perform(t.target, "lsvPlays_ColumnClick(" + std::to_string(column) + ")", [&t, column] {
             t.checker.headerClicked(column);
             t.w.lsvPlays_ColumnClick(column);
         });
     }},
    {"minimize", 1, [](WindowTurn &t) { t.monkey.perform(t.target, "minimize", [&t] { t.w.showMinimized(); }); }},
    {"activate", 1, [](WindowTurn &t) { t.monkey.perform(t.target, "activate", [&t] { t.w.activateWindow(); }); }},
    {"scroll", 2,
     [](WindowTurn &t) {
         QScrollBar *bar = t.view->verticalScrollBar();
         // Both ends are included: pick(maximum + 1) gives 0 to maximum. A list that fits its view
         // has a maximum of 0 and gets 0.
         const int value = t.monkey.pick(bar->maximum() + 1);
         t.monkey.perform(t.target, "scroll(" + std::to_string(value) + ")", [bar, value] { bar->setValue(value); });
     }},
    {"paint", 1, [](WindowTurn &t) { t.monkey.perform(t.target, "paint", [&t] { (void)t.w.grab(); }); }},
    {"double click a row", 2,
     [](WindowTurn &t) {
         // Returns without an action, so the log does not grow and the budget is not touched; the
         // monkey draws anew at a later step.
         if (t.rows == 0)
             return;
         const int row = t.chooseRow();
         t.view->scrollTo(t.model->index(row, 0));
         const QPoint at = t.view->visualRect(t.model->index(row, 0)).center();
         const std::int32_t play = t.playIn(row);
         t.monkey.perform(t.target, "doubleClick(row " + t.rowLabel(row) + ")", [&t, play, at] {
             t.checker.listClicked(play);
             // A double click reaches a widget as press, release, double-click event and release,
             // and the three calls send it in that order. The checker is told once, since both
             // clicks fall on the same play.
             QTest::mouseClick(t.view->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseDClick(t.view->viewport(), Qt::LeftButton, {}, at);
             QTest::mouseRelease(t.view->viewport(), Qt::LeftButton, {}, at);
         });
     }},
    {"the wheel over the list", 1,
     [](WindowTurn &t) {
         // Passed as the angle delta, which Qt counts in eighths of a degree: 120 is 15 degrees,
         // one notch of a common wheel. A positive value scrolls towards the top.
         const int delta = t.monkey.pick(2) == 0 ? 120 : -120;
         t.monkey.perform(t.target, "wheel(list " + std::to_string(delta) + ")", [&t, delta] {
             QWidget *viewport = t.view->viewport();
             const QPoint at = viewport->rect().center();
             QWheelEvent wheel(at, viewport->mapToGlobal(at), QPoint(), QPoint(0, delta), Qt::NoButton,
                               Qt::NoModifier, Qt::NoScrollPhase, false);
             // Sent to the viewport, the widget under the mouse pointer, from where the list's
             // scroll area takes it.
             QCoreApplication::sendEvent(viewport, &wheel);
         });
     }},
    {"click a hole of the board", 2,
     [](WindowTurn &t) {
         // Holes count from 1, so the pick of 0 to HoleCount - 1 is moved up by one.
         const Hole hole = 1 + t.monkey.pick(HoleCount);
         t.monkey.perform(t.target, "click(hole " + std::to_string(hole) + ")",
                          [&t, hole] { clickThroughTheWindow(t.w, t.w.optPyramid(hole)); });
     }},
    {"Tab or Backtab", 2,
     [](WindowTurn &t) {
         const bool back = t.monkey.pick(2) == 0;
         t.monkey.perform(t.target, back ? "Backtab" : "Tab",
                          [&t, back] { QTest::keyClick(focusIn(&t.w), back ? Qt::Key_Backtab : Qt::Key_Tab); });
     }},
};

// Enter or Space on the focused E&xit ends the program: a move of the focus instead when
// the turn may not end it.
void keyUnlessOnExit(ChooserTurn &t, Qt::Key key, const char *name, Qt::Key instead, const char *insteadName)
{
    // Decided before the action is logged, so that the log names the key really pressed. With the
    // focus on cmdExit and mayEnd false, Enter becomes Tab and Space becomes Backtab; with the
    // focus elsewhere the key is pressed whatever mayEnd says.
    const bool pressIt = !t.focusOnExit || t.mayEnd;
    t.monkey.perform(Target::Chooser, pressIt ? name : insteadName,
                     [&t, key = pressIt ? key : instead] { QTest::keyClick(focusIn(&t.chooser), key); });
}

// E&xit, Esc, and Enter or Space on the focused E&xit end the program; the close box too
// while no solver window is open. When they may not end it, a move of the focus instead.
const Action<ChooserTurn> chooserActions[] = {
    {"click cmdRandom", 1,
     [](ChooserTurn &t) {
         // The click may open a window and return only when its search does. The turn it refers to
         // lives in actOnChooser, which is waiting for the same perform.
         t.monkey.perform(Target::Chooser, "click(cmdRandom)", [&t] { t.monkey.click(t.chooser.cmdRandom); });
     }},
    {"click cmdSequential", 1,
     [](ChooserTurn &t) {
         t.monkey.perform(Target::Chooser, "click(cmdSequential)", [&t] { t.monkey.click(t.chooser.cmdSequential); });
     }},
    {"click cmdExit, or Tab", 1,
     [](ChooserTurn &t) {
         // The substitute is an action like any other: it is logged and takes its share of the
         // budget.
         if (t.mayEnd)
             t.monkey.perform(Target::Chooser, "click(cmdExit)", [&t] { t.monkey.click(t.chooser.cmdExit); });
         else
             t.monkey.perform(Target::Chooser, "Tab", [&t] { QTest::keyClick(focusIn(&t.chooser), Qt::Key_Tab); });
     }},
    {"Esc, or Backtab", 1,
     [](ChooserTurn &t) {
         // Esc ends the program wherever the focus is, so mayEnd alone decides, unlike for Enter
         // and Space.
         if (t.mayEnd)
             t.monkey.perform(Target::Chooser, "Esc", [&t] { QTest::keyClick(focusIn(&t.chooser), Qt::Key_Escape); });
         else
             t.monkey.perform(Target::Chooser, "Backtab",
                              [&t] { QTest::keyClick(focusIn(&t.chooser), Qt::Key_Backtab); });
     }},
    {"Enter, or Tab", 1, [](ChooserTurn &t) { keyUnlessOnExit(t, Qt::Key_Return, "Enter", Qt::Key_Tab, "Tab"); }},
    {"Space, or Backtab", 1,
     [](ChooserTurn &t) { keyUnlessOnExit(t, Qt::Key_Space, "Space", Qt::Key_Backtab, "Backtab"); }},
    {"close, or activate", 1,
     [](ChooserTurn &t) {
         // While a solver window is open, closing the chooser does not end the program, so it
         // needs no leave from mayEnd.
         if (t.solverOpen || t.mayEnd)
             t.monkey.perform(Target::Chooser, "close", [&t] {
                 closeFromTheWindowSystem(&t.chooser);
                 // The chooser is gone from the screen but the program goes on: the rules for the
                 // chooser are told, because checkAll applies them right after this action.
                 if (!ui::programEnding() && !t.chooser.isVisible())
                     t.monkey.chooserClosedByItsBox();
             });
         else
             t.monkey.perform(Target::Chooser, "activate", [&t] { t.chooser.activateWindow(); });
     }},
    {"activate", 1,
     [](ChooserTurn &t) { t.monkey.perform(Target::Chooser, "activate", [&t] { t.chooser.activateWindow(); }); }},
    {"idle", 1, [](ChooserTurn &t) { idle(t.monkey); }},
};

// Idle weighs as much as the four ways of closing together, so about half the turns leave the box
// open, and steps go on being handled behind it.
const Action<BoxTurn> boxActions[] = {
    {"OK", 1,
     [](BoxTurn &t) { t.monkey.perform(Target::Box, "OK", [&t] { t.monkey.click(t.box.button(QMessageBox::Ok)); }); }},
    {"Enter", 1, [](BoxTurn &t) { t.monkey.perform(Target::Box, "Enter", [&t] { QTest::keyClick(&t.box, Qt::Key_Return); }); }},
    {"Esc", 1, [](BoxTurn &t) { t.monkey.perform(Target::Box, "Esc", [&t] { QTest::keyClick(&t.box, Qt::Key_Escape); }); }},
    {"close", 1, [](BoxTurn &t) { t.monkey.perform(Target::Box, "close", [&t] { closeFromTheWindowSystem(&t.box); }); }},
    {"idle", 4, [](BoxTurn &t) { idle(t.monkey); }},
};

} // namespace

// A view of the table's first entries, not a copy: an entry put among the first four would take
// part in the set-up's turns and push a run-control action out.
const std::span<const Action<WindowTurn>> RunControlActions(windowActions, 4);
const std::span<const Action<WindowTurn>> WindowActions(windowActions);
const std::span<const Action<ChooserTurn>> ChooserActions(chooserActions);
const std::span<const Action<BoxTurn>> BoxActions(boxActions);

// Needs at least one row, since pick cannot choose from none; the actions that call it deal with
// an empty list first. A quarter of the choices go to the two ends, half to the rows on the screen
// and a quarter to any row.
int WindowTurn::chooseRow() const
{
    switch (monkey.pick(4)) {
    case 0: return monkey.pick(2) == 0 ? 0 : rows - 1;
    case 1:
    case 2: { // a row on the screen
        const QModelIndex top = view->indexAt(QPoint(1, 1));
        const QModelIndex bottom = view->indexAt(QPoint(1, view->viewport()->height() - 2));
        const int first = top.isValid() ? top.row() : 0;
        // No row at the lower edge means that the list ends above it, so the last row is the
        // limit. With row 12 at the top and row 20 at the bottom, the pick below is 0 to 8 and
        // gives 12 to 20; the max keeps its range from being empty.
        const int last = bottom.isValid() ? bottom.row() : rows - 1;
        return first + monkey.pick(std::max(1, last - first + 1));
    }
    default: return monkey.pick(rows);
    }
}

// Gives the row with the text of its first column, such as "3: 17", so that the log shows the play
// as well as its place in the list.
std::string WindowTurn::rowLabel(int row) const
{
    return std::to_string(row) + ": " + model->index(row, 0).data().toString().toStdString();
}

// Read from the cell and not reckoned from the row, as the order of the rows may change with a
// click on a header.
std::int32_t WindowTurn::playIn(int row) const { return playInText(model->index(row, 0).data().toString()); }

} // namespace vantrel::reliability
