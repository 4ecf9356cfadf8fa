#pragma once

// ui
#include "holeindicator.h"
#include "playlistmodel.h"
#include "playlistview.h"
#include "solverwindow.h"
#include "texts.h"
#include "translations.h"

// board
#include "board/hole.h"

// Qt
#include <QAbstractButton>
#include <QAccessible>
#include <QApplication>
#include <QCoreApplication>
#include <QElapsedTimer>
#include <QHeaderView>
#include <QKeySequence>
#include <QLocale>
#include <QPushButton>
#include <QRegularExpression>
#include <QSet>
#include <QStringList>
#include <QTest>
#include <QTimer>

// Std
#include <functional>
#include <utility>

namespace vantrel::uitest {

// How long a test waits for an outcome before it calls it a hang: generous, as a loaded machine
// under the sanitizers is many times slower, and a check that holds returns as soon as it does.
inline constexpr int HangGuardMs = 120'000;

} // namespace vantrel::uitest

// Qt's own give an outcome five seconds, which a slow run reaches: here they wait for it as long
// as the hang guard.
#undef QTRY_VERIFY
#define QTRY_VERIFY(expr) QTRY_VERIFY_WITH_TIMEOUT(expr, ::vantrel::uitest::HangGuardMs)
#undef QTRY_COMPARE
#define QTRY_COMPARE(expr, expected) QTRY_COMPARE_WITH_TIMEOUT(expr, expected, ::vantrel::uitest::HangGuardMs)

namespace vantrel::uitest {

// What every window test's initTestCase sets up: as in the program, closing the last
// window does not end it (only its own rules do) and the texts are in the user's language.
inline void initWindowTest()
{
    QApplication::setQuitOnLastWindowClosed(false);
    ui::installTranslations();
}

// A solver window's options for the tests: every pump point of a running search hands over to
// Qt, where the tests' clicks are handled, with the widgets and the title brought up to date
// first. limitPumpBatch, when given, makes it hand over at the points a test watches.
inline ui::SolverOptions testOptions(std::function<std::uint32_t(std::uint32_t)> limitPumpBatch = {})
{
    using std::chrono::microseconds;
    ui::SolverOptions options;
    options.pace = {microseconds(0), microseconds(0), microseconds(0), microseconds(0), microseconds(0)};
    options.limitPumpBatch = std::move(limitPumpBatch);
    return options;
}

// Runs a step every time the program hands control to Qt while a search runs: a
// zero-interval timer started before the search fires inside the search's pumps,
// which is where a user's clicks are handled. The step returns true once it is done
// and is not called again. After `limit` calls without that, giveUp runs (it stops
// the search), so that a test that goes wrong ends instead of hanging; and only once the
// hang guard's time has passed too, for a window's thread that waits for slow workers spins
// through many calls on a loaded machine. Only the calls made while `counting` holds count,
// when it is given: an event loop that waits for a click spins through many calls before any
// search runs.
class DuringEvents {
public:
    DuringEvents(std::function<bool()> step, std::function<void()> giveUp, int limit = 100000,
                 std::function<bool()> counting = {})
        : step_(std::move(step)), giveUp_(std::move(giveUp)), counting_(std::move(counting)), limit_(limit)
    {
        timer_.setInterval(0);
        QObject::connect(&timer_, &QTimer::timeout, [this] { fire(); });
        timer_.start();
        since_.start();
    }
    DuringEvents(const DuringEvents &) = delete;
    DuringEvents &operator=(const DuringEvents &) = delete;

    bool done() const { return done_; }
    bool gaveUp() const { return gaveUp_; }
    int calls() const { return calls_; }

private:
    void fire()
    {
        if (!counting_ || counting_())
            ++calls_;
        if (step_()) {
            done_ = true;
            timer_.stop();
        } else if (calls_ >= limit_ && since_.hasExpired(HangGuardMs)) {
            gaveUp_ = true;
            timer_.stop();
            giveUp_();
        }
    }

    QTimer timer_;
    QElapsedTimer since_;
    std::function<bool()> step_;
    std::function<void()> giveUp_;
    std::function<bool()> counting_;
    int limit_;
    int calls_ = 0;
    bool done_ = false;
    bool gaveUp_ = false;
};

// A text of the windows as the user's language has it: the English given, or its
// translation where one is installed.
inline QString translated(const char *english) { return QCoreApplication::translate("vantrel::ui::Texts", english); }

// A pattern for a text of the windows with one number ("%1 tries"), the number matching
// numberPattern.
inline QString textPattern(const char *english, const QString &numberPattern)
{
    const QStringList parts = translated(english).split(QStringLiteral("%1"));
    return QLatin1Char('^') + QRegularExpression::escape(parts.value(0)) + numberPattern +
           QRegularExpression::escape(parts.value(1)) + QLatin1Char('$');
}

// The language the windows speak: the program's translation for the user's locale, if any.
inline bool inGerman() { return translated("&Stop") == QStringLiteral("&Stopp"); }

inline QString stopCaption() { return translated("&Stop"); }
inline QString startCaption() { return translated("&Start"); }

// The key that Alt presses a button with: the letter after the "&" of its text.
inline Qt::Key mnemonicKey(const QAbstractButton *button)
{
    const QKeySequence mnemonic = QKeySequence::mnemonic(button->text());
    return mnemonic.isEmpty() ? Qt::Key_unknown : mnemonic[0].key();
}

// The user's click on "&Stop", when that is what the button offers.
inline void clickStop(ui::SolverWindow &window)
{
    if (window.offersStop())
        QTest::mouseClick(window.cmdStopStart, Qt::LeftButton);
}

// Runs the window's search, its first load or else a Start, until stopWhen holds at a
// hand-over, and clicks "&Stop" there; the search then returns by itself. False when
// stopWhen never held.
[[nodiscard]] inline bool runUntil(ui::SolverWindow &window, const std::function<bool()> &stopWhen,
                                   int limit = 100000)
{
    DuringEvents events(
        [&] {
            if (!stopWhen())
                return false;
            clickStop(window);
            return true;
        },
        [&] { clickStop(window); }, limit);
    if (!window.isLoaded())
        window.showFromChooser();
    else
        QTest::mouseClick(window.cmdStopStart, Qt::LeftButton);
    return events.done();
}

inline QSet<int> holesOn(const ui::SolverWindow &window)
{
    QSet<int> on;
    for (int h = 1; h <= HoleCount; ++h)
        if (window.optPyramid(h)->isChecked())
            on.insert(h);
    return on;
}

inline QSet<int> holesGreyed(const ui::SolverWindow &window)
{
    QSet<int> greyed;
    for (int h = 1; h <= HoleCount; ++h)
        if (!window.optPyramid(h)->isEnabled())
            greyed.insert(h);
    return greyed;
}

inline QSet<int> everyHoleBut(int hole)
{
    QSet<int> holes;
    for (int h = 1; h <= HoleCount; ++h)
        if (h != hole)
            holes.insert(h);
    return holes;
}

// The texts of one column of the list, top to bottom, as the view shows them.
inline QStringList columnTexts(const ui::SolverWindow &window, int column)
{
    const QAbstractItemModel *model = window.lsvPlays->model();
    QStringList texts;
    for (int row = 0; row < model->rowCount(); ++row)
        texts << model->index(row, column).data().toString();
    return texts;
}

inline QString rowText(const ui::SolverWindow &window, int row)
{
    return window.lsvPlays->model()->index(row, 0).data().toString();
}

// The user's click on a row of the list, scrolled into view first. False when the
// mouse would not land on that row.
[[nodiscard]] inline bool clickRow(ui::SolverWindow &window, int row)
{
    ui::PlayListView *view = window.lsvPlays;
    const QModelIndex index = view->model()->index(row, 0);
    view->scrollTo(index);
    const QPoint at = view->visualRect(index).center();
    if (view->indexAt(at) != index)
        return false;
    QTest::mouseClick(view->viewport(), Qt::LeftButton, Qt::NoModifier, at);
    return true;
}

// The user's click on a column header: 0 "Play #", 1 "Pegs Left".
inline void clickHeader(ui::SolverWindow &window, int section)
{
    QHeaderView *header = window.lsvPlays->header();
    const QPoint at(header->sectionViewportPosition(section) + header->sectionSize(section) / 2,
                    header->height() / 2);
    QTest::mouseClick(header->viewport(), Qt::LeftButton, Qt::NoModifier, at);
}

inline QString accessibleName(QObject *object)
{
    QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(object);
    return iface ? iface->text(QAccessible::Name) : QStringLiteral("<no accessible interface>");
}

// The names of a table cell's column headers, as assistive technology reads them. Qt hands the
// headers out unregistered: registering them lets QAccessible delete them.
inline QStringList columnHeaderNames(QAccessibleTableCellInterface &cell)
{
    QStringList names;
    for (QAccessibleInterface *header : cell.columnHeaderCells()) {
        names << header->text(QAccessible::Name);
        QAccessible::deleteAccessibleInterface(QAccessible::registerAccessibleInterface(header));
    }
    return names;
}

// Sets the program's default locale for a test, as a desktop in that language would.
class LocaleSetting {
public:
    explicit LocaleSetting(const QLocale &locale) { QLocale::setDefault(locale); }
    ~LocaleSetting() { QLocale::setDefault(previous_); }
    LocaleSetting(const LocaleSetting &) = delete;
    LocaleSetting &operator=(const LocaleSetting &) = delete;

private:
    QLocale previous_;
};

} // namespace vantrel::uitest
