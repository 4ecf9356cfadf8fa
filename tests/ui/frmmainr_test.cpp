// The random solver window: its first load, the replay of a listed play, the order of
// the list, and the caption of a minimized window.

// own
#include "nearlycomplete.h"
#include "uitesting.h"

// ui
#include "frmmainr.h"
#include "frmmains.h"

// Qt
#include <QAbstractItemModelTester>
#include <QApplication>
#include <QScrollBar>
#include <QLabel>
#include <QLocale>
#include <QMessageBox>

// Std
#include <algorithm>
#include <atomic>
#include <chrono>
#include <new>
#include <numeric>
#include <optional>
#include <random>
#include <vector>

using namespace vantrel;
using enum vantrel::PegsLeftBand;
using namespace vantrel::uitest;

namespace {

// The same seed gives the same plays: every pump hands over, so the hand-overs fall
// on the same draws in every run.
constexpr std::uint32_t Seed = 7;

// The sort orders that orderProblem can check: by play number or by pegs left, rising or falling.
// The data tables carry them as int, and the tests cast them back before the check.
enum class Order { PlayUp, PlayDown, PegsUp, PegsDown };

// What is wrong with the whole list, top to bottom, for the order asked; empty if nothing.
QString orderProblem(const ui::SolverWindow &window, Order order)
{
    // The texts are read from the view in the order it shows them, so row 0 is the top row. The
    // log is addressed by play number, which starts at 1, not by row.
    const PlayLog &log = window.search().recording().log;
    const int count = window.search().recording().PlayCount();
    const QStringList numbers = columnTexts(window, 0);
    const QStringList pegs = columnTexts(window, 1);
    // Must come first: the loop below indexes the texts by row up to the recorded count. A play
    // recorded but not yet listed, or listed twice, is reported here.
    if (numbers.size() != count)
        return QStringLiteral("%1 rows for %2 plays").arg(numbers.size()).arg(count);
    std::vector<int> plays;
    for (int row = 0; row < count; ++row) {
        // toInt gives 0 for a text that is no number, and the range check then rejects it. Play 42
        // has to read exactly "000042", so "42" or "0000042" is reported too. After this check
        // log[play] is a valid access for the lines below.
        const int play = numbers[row].toInt();
        if (play < 1 || play > count || numbers[row] != QStringLiteral("%1").arg(play, 6, 10, QLatin1Char('0')))
            return QStringLiteral("row %1 reads \"%2\"").arg(row).arg(numbers[row]);
        // Ties the two columns of a row together: a list that sorted one column and left the other
        // behind would fail here even if each column looked right by itself.
        if (pegs[row] != QString::number(log[play].PegsLeft))
            return QStringLiteral("row %1: play %2 shows %3 pegs").arg(row).arg(play).arg(pegs[row]);
        plays.push_back(play);
    }
    // Starts as 1, 2, ... count, which is already the answer for PlayUp; the other cases rearrange
    // it or, for PegsDown, use it as the set of plays that must appear.
    std::vector<int> expected(static_cast<std::size_t>(count));
    std::iota(expected.begin(), expected.end(), 1);
    const auto pegsOf = [&log](int play) { return log[play].PegsLeft; };
    switch (order) {
    case Order::PlayUp:
        break;
    case Order::PlayDown:
        std::reverse(expected.begin(), expected.end());
        break;
    case Order::PegsUp:
        // Ties in play order.
        std::stable_sort(expected.begin(), expected.end(), [&](int a, int b) { return pegsOf(a) < pegsOf(b); });
        break;
    case Order::PegsDown: {
        // Every play once, pegs never rising; how ties fall is the list's own business.
        std::vector<int> sorted = plays;
        // Sorting a copy keeps the shown order in plays for the next check. Equal to 1..count
        // means that nothing is missing and nothing is doubled, which the falling pegs alone would
        // not prove.
        std::sort(sorted.begin(), sorted.end());
        if (sorted != expected)
            return QStringLiteral("not every play is listed once");
        // Starts at row 1, since each row is compared with the one above it. With no row or a
        // single row there is nothing to compare and the order holds.
        for (int row = 1; row < count; ++row)
            if (pegsOf(plays[static_cast<std::size_t>(row)]) > pegsOf(plays[static_cast<std::size_t>(row - 1)]))
                return QStringLiteral("row %1 has more pegs than row %2").arg(row).arg(row - 1);
        // Returns here instead of breaking, because the row by row comparison below would demand
        // one particular order among plays with equal pegs.
        return {};
    }
    }
    for (int row = 0; row < count; ++row) {
        const auto r = static_cast<std::size_t>(row);
        // Stops at the first row that differs. For pegs 3, 1, 3 in plays 1, 2, 3, PegsUp expects
        // 2, 1, 3: play 2 has the fewest pegs, and plays 1 and 3 tie and stay in play order.
        if (plays[r] != expected[r])
            return QStringLiteral("row %1 shows play %2, expected %3").arg(row).arg(plays[r]).arg(expected[r]);
    }
    return {};
}

// The first play, in play order, that leaves at least `pegs` pegs; 0 if none.
std::int32_t firstPlayLeavingAtLeast(const ui::SolverWindow &window, int pegs)
{
    for (std::int32_t play = 1; play <= window.search().recording().PlayCount(); ++play)
        if (window.search().recording().log[play].PegsLeft >= pegs)
            return play;
    return 0;
}

// Like the search above, but for an exact number of pegs: the lowest play number that leaves
// exactly `pegs`, or 0 if none is recorded. 0 can stand for "none" because play numbers start at
// 1.
std::int32_t firstPlayLeaving(const ui::SolverWindow &window, int pegs)
{
    for (std::int32_t play = 1; play <= window.search().recording().PlayCount(); ++play)
        if (window.search().recording().log[play].PegsLeft == pegs)
            return play;
    return 0;
}

// The row where the play is shown now, found by its six-digit text, so it holds for the present
// order of the list alone and must be asked again after a header click or new rows. -1 if the play
// is not listed.
int rowOfPlay(const ui::SolverWindow &window, std::int32_t play)
{
    return static_cast<int>(columnTexts(window, 0).indexOf(QStringLiteral("%1").arg(play, 6, 10, QLatin1Char('0'))));
}

// Everything a list click or a replay step could change.
struct ReplayState {
    std::int32_t shownMove;
    std::int32_t selectedPlay;
    QString moveText;
    QSet<int> on;
    QSet<int> greyed;
    bool prevEnabled;
    bool nextEnabled;
    QString runCaption;
    // Compares every member. The holes are sets, so the order in which they were collected plays
    // no part.
    friend bool operator==(const ReplayState &, const ReplayState &) = default;
};

// Takes a copy of the values, so a state kept from before a click can be compared with one taken
// after it. The braces fill the members in the order of their declaration: a new member needs its
// value at the same place here.
ReplayState replayState(const ui::SolverWindow &window)
{
    return {window.ShownMove(),           window.SelectedPlay(),         window.lblMoveNum->text(),
            holesOn(window),              holesGreyed(window),           window.cmdPrev->isEnabled(),
            window.cmdNext->isEnabled(), window.cmdStopStart->text()};
}

// A random window whose search also hands over at exactly the play named, so that a Stop
// there falls at the same play whatever the workers' timing; otherwise as often as ever.
class RandomWindowStoppingAt : public ui::frmMainR {
public:
    // The hook handed to the base class captures this before stopAt is initialized, so it must not
    // be called until the construction is over. The seed is fixed here; the number of workers is
    // what the tests vary.
    explicit RandomWindowStoppingAt(int workers)
        : frmMainR(std::optional<std::uint32_t>(Seed), workers,
                   testOptions([this](std::uint32_t batch) { return batchBefore(batch); }))
    {
    }
    // The number of plays taken at which a hand-over is forced. 0 forces none, since it is never
    // greater than the plays made. A test sets it before each run and has to raise it for the next
    // one.
    std::uint64_t stopAt = 0;

private:
    std::uint32_t batchBefore(std::uint32_t usual) const
    {
        const std::uint64_t made = search().playsTaken();
        // Shortens the batch that would run past stopAt: with 3990 plays made, stopAt 4000 and a
        // usual batch of 64, the result is 10. At 4000 made the usual 64 is back. The comparison
        // runs in 64 bits, and the result is never above usual, so the cast back to 32 bits loses
        // nothing.
        return stopAt > made ? static_cast<std::uint32_t>(std::min<std::uint64_t>(usual, stopAt - made)) : usual;
    }
};

// Everything the window shows of its plays.
struct WindowResults {
    std::vector<PlayRecord> log;
    PegTally tally;
    QStringList labels;
    QStringList tips;
    QStringList descriptions;
    QStringList playColumn;
    QStringList pegsColumn;
    // All members take part, so two runs are equal only if the records, the tally, the label texts
    // with their tips and descriptions, and both columns in their shown order agree.
    friend bool operator==(const WindowResults &, const WindowResults &) = default;
};

// The order matters: total first, then one, two, three, and four or more pegs. tipsInLocale lists
// its expected tips in the same order, and the tests compare the two lists place by place.
QList<QLabel *> countLabels(const ui::SolverWindow &window)
{
    return {window.lblNumTried, window.lbl1, window.lbl2, window.lbl3, window.lbl4};
}

// Copies the records and texts out of the window, so the results of one window can outlive it and
// be compared with those of the next. Call it while the search is stopped, or the parts could
// belong to different moments.
WindowResults windowResults(const ui::frmMainR &window)
{
    WindowResults results;
    const Recording &recording = window.search().recording();
    // The log counts from 1, so the last play is at PlayCount() itself, and an empty recording
    // adds nothing.
    for (std::int32_t n = 1; n <= recording.PlayCount(); ++n)
        results.log.push_back(recording.log[n]);
    results.tally = recording.tally;
    for (const QLabel *label : countLabels(window)) {
        results.labels << label->text();
        results.tips << label->toolTip();
        results.descriptions << label->accessibleDescription();
    }
    results.playColumn = columnTexts(window, 0);
    results.pegsColumn = columnTexts(window, 1);
    return results;
}

// A count tip as Qt's own formatting writes its numbers in the locale, in the words of the
// user's language: the oracle for the tips. what: the class as the English tip names it.
QString tipInLocale(qulonglong found, qulonglong total, const char *what)
{
    QLocale locale;
    // The C locale leaves out the group separators by its own number options; the default options
    // bring them back, so that 2445130 is written in groups there as well.
    locale.setNumberOptions(QLocale::DefaultNumberOptions);
    // A complete class has a sentence of its own without a percentage. The source text is put
    // together first and then looked up as a whole, so it must match the English string of the
    // translation letter for letter.
    if (found == total)
        return translated(qPrintable(QStringLiteral("All %1 ") + QLatin1String(what) + QStringLiteral(" found")))
            .arg(locale.toString(total));
    // For 0 of 2445130 the last value is 0.0, with one decimal and the locale's decimal sign. The
    // three values are filled in by one arg call, so nothing inside a value can be taken for a
    // place marker. total must not be 0.
    return translated(qPrintable(QStringLiteral("%1 of %2 ") + QLatin1String(what) + QStringLiteral(" (%3 %)")))
        .arg(locale.toString(found), locale.toString(total),
             locale.toString(100.0 * static_cast<double>(found) / static_cast<double>(total), 'f', 1));
}

// The four classes add up to the first number: 146328 + 592216 + 1100708 + 605878 = 2445130. A
// change to one of them therefore has to show in the total as well.
QStringList tipsInLocale(const PegTally &found)
{
    // The census of play classes, which the engine's test counts independently.
    return {tipInLocale(static_cast<qulonglong>(found.total()), 2'445'130, "distinct plays"),
            tipInLocale(static_cast<qulonglong>(found[OneLeft]), 146'328, "plays that leave one peg"),
            tipInLocale(static_cast<qulonglong>(found[TwoLeft]), 592'216, "plays that leave two pegs"),
            tipInLocale(static_cast<qulonglong>(found[ThreeLeft]), 1'100'708, "plays that leave three pegs"),
            tipInLocale(static_cast<qulonglong>(found[FourOrMoreLeft]), 605'878, "plays that leave four or more pegs")};
}

// Empty when the window's records are the reference's new plays among the plays it made.
QString recordsProblem(const ui::frmMainR &window, const std::vector<testing::ReferenceNewPlay> &reference)
{
    const Recording &recording = window.search().recording();
    std::int32_t n = 0;
    for (const testing::ReferenceNewPlay &expected : reference) {
        // Reference numbers count from 0, so play number 5 has been made once playsTaken() is 6.
        // The first entry not yet made ends the comparison; this relies on the reference being in
        // rising order.
        if (expected.number >= window.search().playsTaken())
            break;
        // n is raised before the comparison because the log starts at 1. Testing it against
        // PlayCount() first keeps the access below within the recorded plays.
        if (++n > recording.PlayCount())
            return QStringLiteral("%1 plays recorded, expected more").arg(recording.PlayCount());
        if (!(recording.log[n] == expected.play))
            return QStringLiteral("record %1 is not play %2").arg(n).arg(expected.number);
    }
    // The loop finds missing and differing records; this finds surplus ones, such as a repeat
    // recorded as new. It also reports a reference that is too short for the plays the window has
    // made.
    if (n != recording.PlayCount())
        return QStringLiteral("%1 plays recorded, expected %2").arg(recording.PlayCount()).arg(n);
    return {};
}

// Answers the modal box that the search shows when it ends by itself: its text, and the
// Stop/Start button's text and state while it is shown.
struct EndingBox {
    QStringList texts;
    QString buttonText;
    // Starts as true so that a test expecting a disabled button cannot pass unless a box was
    // really answered.
    bool buttonEnabled = true;
    QString objectName;

    // Meant to be asked again and again while events are processed: false while no message box is
    // the active modal widget, true once one has been answered. Each answer adds one text, so the
    // size of texts counts the boxes.
    bool answer(const ui::SolverWindow &window)
    {
        auto *box = qobject_cast<QMessageBox *>(QApplication::activeModalWidget());
        if (!box)
            return false;
        // Everything is read before OK is clicked, since the click ends the box and lets the
        // window's code run on. The button is read here to show its state behind the open box,
        // which the tests check apart from its state afterwards.
        texts << box->text();
        objectName = box->objectName();
        buttonText = window.cmdStopStart->text();
        buttonEnabled = window.cmdStopStart->isEnabled();
        QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
        return true;
    }
};

// The tips alone, for tests that follow them during a search; the order is that of countLabels.
QStringList tipsOf(const ui::SolverWindow &window)
{
    QStringList tips;
    for (const QLabel *label : countLabels(window))
        tips << label->toolTip();
    return tips;
}

} // namespace

class FrmMainRTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test; if it fails, none of the tests run.
    void initTestCase() { initWindowTest(); }

    // A Stop during the set-up: the tables are still built, and the one play made is
    // recorded, since nothing is recorded yet to compare it with.
    void firstLoadReportsItsProgress()
    {
        // A fixed seed makes the plays repeatable, while the number of workers is the window's
        // default.
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        QStringList titles;
        DuringEvents watch(
            [&] {
                titles << window.windowTitle();
                // Stop is clicked at the first title seen, long before the set-up is over. The
                // later titles then prove that the set-up went on regardless. Returning false
                // keeps the watch going, so that it can collect them.
                if (titles.size() == 1)
                    clickStop(window);
                return false;
            },
            [] {}, 1000);
        window.showFromChooser();
        QVERIFY(!watch.gaveUp());

        // Checked before the first four titles are taken. More may follow, because the caption can
        // be read again after the set-up; those are left out of the comparison.
        QVERIFY(titles.size() >= 4);
        QCOMPARE(titles.mid(0, 4), QStringList({translated("Initializing start rotationals list..."),
                                                translated("Initializing rotationals list..."),
                                                translated("Initializing jump list..."),
                                                translated("Vantrel")}));
        QCOMPARE(window.windowTitle(), translated("Vantrel"));
        QCOMPARE(window.cmdStopStart->text(), startCaption());
        QCOMPARE(window.search().recording().PlayCount(), 1);
        QCOMPARE(columnTexts(window, 0), QStringList({QStringLiteral("000001")}));
        QCOMPARE(window.lblNumTried->text(), translated("Number tried: %1").arg(1));

        QVERIFY(window.isVisible());
    }

    void loadingAPlayStartsItAtMoveZero_data()
    {
        QTest::addColumn<QString>("how");
        QTest::newRow("Click on the selected entry") << QStringLiteral("handler");
        QTest::newRow("mouse click on the row") << QStringLiteral("mouse");
        QTest::newRow("Down arrow, then Enter") << QStringLiteral("keyboard");
    }
    void loadingAPlayStartsItAtMoveZero()
    {
        QFETCH(QString, how);
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 40; }));

        // An earlier replay left greyed holes and both buttons enabled.
        window.lsvPlays->selectRow(5);
        window.lsvPlays_Click();
        window.cmdNext_Click();
        window.cmdNext_Click();
        QVERIFY(window.cmdPrev->isEnabled());
        // Makes sure that there is something to reset: without greyed holes and an enabled
        // Previous button, the checks after the load would pass even if loading cleared nothing.
        QCOMPARE(holesGreyed(window).size(), 2);
        // The keyboard case moves from here: one Down arrow takes the current row from 5 to 6, the
        // row that the other two cases choose directly.
        QCOMPARE(window.lsvPlays->currentIndex().row(), 5);

        const int row = 6;
        if (how == QLatin1String("handler")) {
            window.lsvPlays->selectRow(row);
            window.lsvPlays_Click();
        } else if (how == QLatin1String("mouse")) {
            QVERIFY(clickRow(window, row));
        } else {
            window.lsvPlays->setFocus();
            QTest::keyClick(window.lsvPlays, Qt::Key_Down);
            QTest::keyClick(window.lsvPlays, Qt::Key_Return);
        }

        // The play is read from the row itself, so the test does not depend on row 6 holding play
        // 7.
        const std::int32_t play = rowText(window, row).toInt();
        QCOMPARE(window.SelectedPlay(), play);
        QCOMPARE(window.ShownMove(), 0);
        QCOMPARE(window.lblMoveNum->text(), translated("Move #%1").arg(0));
        // A play starts with a peg in every hole except its start hole, so one hole identifies the
        // whole position.
        QCOMPARE(holesOn(window), everyHoleBut(window.search().recording().log[play].StartHole));
        QCOMPARE(holesGreyed(window), QSet<int>());
        QVERIFY(window.cmdNext->isEnabled());
        QVERIFY(!window.cmdPrev->isEnabled());
        QCOMPARE(window.cmdStopStart->text(), startCaption());
    }

    // Each step greys where the jumping peg left and where it landed; the peg jumped
    // over goes, its hole drawn normally.
    void nextAndPrevWalkThroughAOnePegPlay()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        QVERIFY(runUntil(window, [&] { return window.search().recording().tally[OneLeft] >= 1; }));
        const std::int32_t play = firstPlayLeaving(window, 1);
        QVERIFY(play > 0);
        const PlayRecord &record = window.search().recording().log[play];
        // Fifteen holes with one empty make 14 pegs, and each jump removes one, so a play that
        // leaves a single peg has 14 - 1 = 13 moves.
        QCOMPARE(record.moveCount(), 13);
        QVERIFY(clickRow(window, rowOfPlay(window, play)));
        QCOMPARE(window.SelectedPlay(), play);

        // positions[k] is the expected position after k moves, with the start at 0. It is worked
        // out from the jump list and not read from the window, and the way back is checked against
        // the same entries.
        std::vector<QSet<int>> positions{everyHoleBut(record.StartHole)};
        for (int move = 1; move <= 13; ++move) {
            // Moves counts from 1 and holds indexes into the jump list, which names the three
            // holes of the jump.
            const Jump &jump = window.search().jumpList()[record.Moves[move]];
            QSet<int> on = positions.back();
            on.remove(jump.From);
            on.remove(jump.Over);
            on.insert(jump.To);
            positions.push_back(on);

            QTest::mouseClick(window.cmdNext, Qt::LeftButton);
            QCOMPARE(window.lblMoveNum->text(), translated("Move #%1").arg(move));
            QCOMPARE(holesOn(window), on);
            QCOMPARE(holesGreyed(window), QSet<int>({jump.From, jump.To}));
            // The hole jumped over is empty but not greyed. Checking both states separately tells
            // it apart from the hole the peg left, which is empty and greyed.
            QVERIFY(!window.optPyramid(jump.Over)->isChecked());
            QVERIFY(window.optPyramid(jump.Over)->isEnabled());
            // At move 13 the end is reached and Next goes off; Previous is on from the first move.
            QCOMPARE(window.cmdNext->isEnabled(), move < 13);
            QVERIFY(window.cmdPrev->isEnabled());
        }
        QCOMPARE(holesOn(window).size(), 1);
        QTest::mouseClick(window.cmdNext, Qt::LeftButton); // disabled: nothing happens
        QCOMPARE(window.lblMoveNum->text(), translated("Move #%1").arg(13));

        // Taking back move 13 must show positions[12] and grey the holes of move 13, the move just
        // undone, not those of move 12. The peg jumped over is back, and Previous goes off when
        // move 1 has been undone.
        for (int move = 13; move >= 1; --move) {
            const Jump &jump = window.search().jumpList()[record.Moves[move]];
            QTest::mouseClick(window.cmdPrev, Qt::LeftButton);
            QCOMPARE(window.lblMoveNum->text(), translated("Move #%1").arg(move - 1));
            QCOMPARE(holesOn(window), positions[static_cast<std::size_t>(move - 1)]);
            QCOMPARE(holesGreyed(window), QSet<int>({jump.From, jump.To}));
            QVERIFY(window.optPyramid(jump.Over)->isChecked());
            QVERIFY(window.optPyramid(jump.Over)->isEnabled());
            QCOMPARE(window.cmdPrev->isEnabled(), move > 1);
            QVERIFY(window.cmdNext->isEnabled());
        }
        // Back at the start position, with move 1's holes still greyed.
        QCOMPARE(window.ShownMove(), 0);
        QCOMPARE(holesOn(window), everyHoleBut(record.StartHole));
    }

    void nextThenPrevLeavesTheHolesAsTheyWere()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        // At least six pegs left means that the play ended early, so its last move is not the
        // thirteenth and the end of the replay has to come from the play itself.
        QVERIFY(runUntil(window, [&] { return firstPlayLeavingAtLeast(window, 6) > 0; }));
        const std::int32_t play = firstPlayLeavingAtLeast(window, 6);
        const PlayRecord &record = window.search().recording().log[play];
        const int moves = record.moveCount();
        // For example, a play that leaves 6 pegs has 14 - 6 = 8 moves.
        QCOMPARE(moves, 14 - record.PegsLeft);
        QVERIFY(clickRow(window, rowOfPlay(window, play)));

        for (int move = 0; move < moves; ++move) {
            const QSet<int> before = holesOn(window);
            QTest::mouseClick(window.cmdNext, Qt::LeftButton);
            QCOMPARE(window.ShownMove(), move + 1);
            // Without this, a Next that changed nothing would make the comparison after Previous
            // pass as well. The third click of each round takes the move for good, so the loop
            // ends at the last move.
            QVERIFY(holesOn(window) != before);
            QTest::mouseClick(window.cmdPrev, Qt::LeftButton);
            QCOMPARE(window.ShownMove(), move);
            QCOMPARE(holesOn(window), before);
            QTest::mouseClick(window.cmdNext, Qt::LeftButton);
        }
        QCOMPARE(window.lblMoveNum->text(), translated("Move #%1").arg(moves));
        QVERIFY(!window.cmdNext->isEnabled());
        QCOMPARE(holesOn(window).size(), record.PegsLeft);
    }

    // Alt+N and Alt+P (in English) press the buttons, which click once their press has been shown.
    void accessKeysStepTheReplay()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        QVERIFY(runUntil(window, [] { return true; }));
        QVERIFY(clickRow(window, 0));
        // Shortcuts reach the active window, so the keys must wait until the window is active.
        window.activateWindow();
        QVERIFY(QTest::qWaitForWindowActive(&window));
        const QSet<int> start = holesOn(window);
        const Qt::Key next = mnemonicKey(window.cmdNext);
        const Qt::Key prev = mnemonicKey(window.cmdPrev);
        QCOMPARE(next, inGerman() ? Qt::Key_W : Qt::Key_N);
        QCOMPARE(prev, inGerman() ? Qt::Key_Z : Qt::Key_P);

        QTest::keyClick(&window, next, Qt::AltModifier);
        // Waits for the step instead of reading it at once, because the animated click acts some
        // time after the key.
        QTRY_COMPARE(window.ShownMove(), 1);
        QCOMPARE(window.lblMoveNum->text(), translated("Move #%1").arg(1));
        QTest::keyClick(&window, prev, Qt::AltModifier);
        QTRY_COMPARE(window.ShownMove(), 0);
        QCOMPARE(holesOn(window), start);
    }

    void headerClicksOrderTheList_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("sortColumn");
        QTest::addColumn<int>("order");
        // The sort order travels as an int, which Qt Test can store in a column without
        // registering the enum. The list starts by play number, rising, so the first click on
        // column 0 already reverses it.
        QTest::newRow("no click: by play number") << QList<int>{} << 0 << int(Order::PlayUp);
        QTest::newRow("Play # reverses") << QList<int>{0} << 0 << int(Order::PlayDown);
        QTest::newRow("Play # twice") << QList<int>{0, 0} << 0 << int(Order::PlayUp);
        QTest::newRow("Pegs Left, ascending") << QList<int>{1} << 1 << int(Order::PegsUp);
        QTest::newRow("Pegs Left twice") << QList<int>{1, 1} << 1 << int(Order::PegsDown);
        QTest::newRow("Pegs Left three times") << QList<int>{1, 1, 1} << 1 << int(Order::PegsUp);
        QTest::newRow("Pegs Left, then Play #") << QList<int>{1, 0} << 0 << int(Order::PlayUp);
        QTest::newRow("Play #, then Pegs Left") << QList<int>{0, 1} << 1 << int(Order::PegsUp);
        // The falling order of column 1 is not carried over: a click on another column starts that
        // column rising, even after two clicks on the one before.
        QTest::newRow("Pegs Left twice, then Play #") << QList<int>{1, 1, 0} << 0 << int(Order::PlayUp);
    }
    void headerClicksOrderTheList()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, sortColumn);
        QFETCH(int, order);
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        // Pegs left of 10 and of 2: ordered as text, "10" would come first.
        QVERIFY(runUntil(window, [&] {
            return firstPlayLeavingAtLeast(window, 10) > 0 && window.search().recording().tally[TwoLeft] > 0;
        }));
        // Watches the model from here on and reports a broken signal or index as a test failure.
        // It must exist before the header clicks, or the reordering would go unobserved.
        QAbstractItemModelTester tester(window.lsvPlays->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        QCOMPARE(window.SortColumn(), 0);

        for (const int section : clicks)
            clickHeader(window, section);
        QCOMPARE(window.SortColumn(), sortColumn);
        const QString problem = orderProblem(window, Order(order));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void rowsArrivingWhileSortedKeepTheOrder_data()
    {
        QTest::addColumn<QList<int>>("clicks");
        QTest::addColumn<int>("order");
        QTest::newRow("by play number") << QList<int>{} << int(Order::PlayUp);
        QTest::newRow("by play number, reversed") << QList<int>{0} << int(Order::PlayDown);
        QTest::newRow("by pegs left") << QList<int>{1} << int(Order::PegsUp);
        QTest::newRow("by pegs left, reversed") << QList<int>{1, 1} << int(Order::PegsDown);
    }
    void rowsArrivingWhileSortedKeepTheOrder()
    {
        QFETCH(QList<int>, clicks);
        QFETCH(int, order);
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 300; }));
        QAbstractItemModelTester tester(window.lsvPlays->model(), QAbstractItemModelTester::FailureReportingMode::QtTest);
        // The order is chosen with at least 300 rows listed. The search then goes on until there
        // are at least 900, so some hundreds of rows have to be placed in a list that is already
        // sorted.
        for (const int section : clicks)
            clickHeader(window, section);
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 900; }));
        const QString problem = orderProblem(window, Order(order));
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
    }

    void clickAfterReorderingLoadsThePlayNamedInTheEntry()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 200; }));
        const std::int32_t count = window.search().recording().PlayCount();

        clickHeader(window, 1); // by pegs left
        // Rising by pegs left puts a play with the most pegs at the bottom. Ties stand in play
        // order, so it is the latest of them.
        const int lastRow = count - 1;
        const std::int32_t mostPegs = rowText(window, lastRow).toInt();
        // If the last row happened to hold the last play, a click that took the row for the play
        // number would load the right play by chance and the test would prove nothing.
        QVERIFY(mostPegs != count); // the order is not the play order
        QVERIFY(clickRow(window, lastRow));
        QCOMPARE(window.SelectedPlay(), mostPegs);
        QCOMPARE(holesOn(window), everyHoleBut(window.search().recording().log[mostPegs].StartHole));

        clickHeader(window, 0); // by play number, ascending
        clickHeader(window, 0); // reversed
        QVERIFY(clickRow(window, 0));
        // Reversed, the top row holds the highest play number, so row 0 must load play `count`, as
        // far from row + 1 as possible.
        QCOMPARE(window.SelectedPlay(), count);
        QCOMPARE(holesOn(window), everyHoleBut(window.search().recording().log[count].StartHole));
    }

    // A reorder keeps the loaded play's row in view, and the list shows whole rows: the
    // top one is not cut by the header.
    void reorderingScrollsByWholeRows_data()
    {
        QTest::addColumn<int>("row");
        QTest::addColumn<QList<int>>("clicks");
        QTest::newRow("row 57, by pegs left") << 57 << QList<int>{1};
        QTest::newRow("row 57, by pegs left, reversed") << 57 << QList<int>{1, 1};
        QTest::newRow("row 57, by play number, reversed") << 57 << QList<int>{0};
        QTest::newRow("first row, by play number, reversed") << 0 << QList<int>{0};
        // -1 stands for the last row, since the number of plays at the stop is not known when the
        // table is filled.
        QTest::newRow("last row, by play number, reversed") << -1 << QList<int>{0, 0};
        QTest::newRow("last row, by pegs left") << -1 << QList<int>{1, 1, 0};
    }
    void reorderingScrollsByWholeRows()
    {
        QFETCH(int, row);
        QFETCH(QList<int>, clicks);
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 200; }));
        ui::PlayListView *view = window.lsvPlays;
        QCOMPARE(view->verticalScrollMode(), QAbstractItemView::ScrollPerItem);
        QVERIFY(clickRow(window, row >= 0 ? row : window.search().recording().PlayCount() - 1));
        const std::int32_t loaded = window.SelectedPlay();
        // Moves the view one row on, as the scroll bar counts rows in this mode. At the end of its
        // range the value stays where it is.
        view->verticalScrollBar()->setValue(view->verticalScrollBar()->value() + 1);
        for (const int section : clicks) {
            clickHeader(window, section);
            const QModelIndex current = view->currentIndex();
            // The current entry must follow its play to the new row. If it stayed on the old row
            // number, another play would appear to be selected.
            QCOMPARE(rowText(window, current.row()).toInt(), loaded);
            const QRect shown = view->viewport()->rect();
            QVERIFY(shown.contains(view->visualRect(current)));
            // The row that covers the top edge of the list. Its rectangle starts at 0 only if it
            // is shown from its first line; a row cut by 5 pixels would start at -5.
            const QModelIndex top = view->indexAt(QPoint(1, 0));
            QVERIFY(top.isValid());
            QCOMPARE(view->visualRect(top).top(), 0);
        }
        // At the end too, and the last row shows whole.
        view->scrollToBottom();
        QCOMPARE(view->visualRect(view->indexAt(QPoint(1, 0))).top(), 0);
        const QModelIndex last = view->model()->index(view->model()->rowCount() - 1, 0);
        QVERIFY(view->viewport()->rect().contains(view->visualRect(last)));
    }

    void clickWithNothingSelectedChangesNothing()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        // Stopped during the set-up: one play, and blank space under it.
        QVERIFY(runUntil(window, [] { return true; }));
        QCOMPARE(window.search().recording().PlayCount(), 1);
        QVERIFY(clickRow(window, 0));
        // Two steps take the replay away from move 0. A click that loaded the play again would put
        // it back to 0 and so be noticed.
        window.cmdNext_Click();
        window.cmdNext_Click();
        const ReplayState before = replayState(window);

        // Two pixels above the lower edge, in the middle. With one row in the list this point lies
        // below the entries, and the next line makes sure of it before the click.
        const QPoint blank(window.lsvPlays->viewport()->width() / 2, window.lsvPlays->viewport()->height() - 2);
        QVERIFY(!window.lsvPlays->indexAt(blank).isValid());
        QTest::mouseClick(window.lsvPlays->viewport(), Qt::LeftButton, Qt::NoModifier, blank);
        QVERIFY(replayState(window) == before);

        // Calls the handler with no entry selected, which a click on blank space need not do; the
        // replay must stay at move 2 here too.
        window.lsvPlays->clearSelection();
        window.lsvPlays_Click();
        QVERIFY(replayState(window) == before);
        QCOMPARE(window.ShownMove(), 2);
    }

    // While minimized the caption counts the plays recorded; restored, it keeps that
    // count until the next play recorded sets "Vantrel" again.
    void minimizedWindowCountsPlaysInItsCaption()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(Seed), DefaultWorkers(), testOptions()};
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 5; }));
        QCOMPARE(window.windowTitle(), translated("Vantrel"));

        std::int32_t countWhenMinimized = 0;
        bool minimized = false;
        QVERIFY(runUntil(window, [&] {
            // Runs at the first call of this condition, so the window is minimized while the
            // search is going on. At least 5 plays are recorded by then, so the count cannot be 0
            // and the block is not entered again.
            if (countWhenMinimized == 0) {
                window.showMinimized();
                minimized = window.isMinimized();
                countWhenMinimized = window.search().recording().PlayCount();
            }
            return window.search().recording().PlayCount() >= countWhenMinimized + 3;
        }));
        QVERIFY(minimized);
        QVERIFY(window.isMinimized());
        // Read after the stop: the caption must name the last play recorded, not the count at
        // which the condition was first met.
        const std::int32_t count = window.search().recording().PlayCount();
        QCOMPARE(window.windowTitle(), translated("Vantrel (%1)").arg(count));

        window.showNormal();
        QVERIFY(!window.isMinimized());
        QCOMPARE(window.windowTitle(), translated("Vantrel (%1)").arg(count));

        // One more recorded play is enough. The restored window has to drop the count from its
        // caption while the search runs, without being minimized again.
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() > count; }));
        QCOMPARE(window.windowTitle(), translated("Vantrel"));
    }

    // The same plays, tallies, labels, tips and list with any number of workers, across
    // Stops and Starts at seeded random plays.
    void resultsAreTheSameWithAnyNumberOfWorkers()
    {
        std::optional<WindowResults> alone;
        // The run without workers comes first and sets the results that the others are measured
        // by.
        for (const int workers : {0, 1, 2, 3, 14}) {
            RandomWindowStoppingAt window(workers);
            // Created anew with the same seed for each number of workers, so every window stops at
            // the same six plays.
            std::mt19937 schedule(5);
            std::uint64_t target = 0;
            for (int stop = 0; stop < 6; ++stop) {
                // The 1 makes each target greater than the last, so every round takes at least one
                // play. Six rounds end at 24000 plays at most.
                target += 1 + schedule() % 4000;
                window.stopAt = target;
                QVERIFY(runUntil(window, [&] { return window.search().playsTaken() >= target; }));
                // Exactly the target, not merely past it: a stop that came some plays later would
                // depend on the batches, and the windows could no longer be compared.
                QCOMPARE(window.search().playsTaken(), target);
            }
            const WindowResults results = windowResults(window);
            // A check that fails inside a helper leaves that helper alone, not this test, so the
            // failure has to be asked for here.
            if (QTest::currentTestFailed())
                return;
            QVERIFY(results.log.size() > 1000);
            if (!alone)
                alone = results;
            QVERIFY2(results == *alone, qPrintable(QStringLiteral("%1 workers").arg(workers)));
        }
    }

    // With every class found but three, the search ends by itself at the first play of
    // the last, as at a Stop, and says that every play has been found; "&Start" is then
    // disabled, and nothing starts the search again.
    void everyPlayFoundEndsTheSearchForGood_data()
    {
        QTest::addColumn<int>("workers");
        QTest::newRow("no worker") << 0;
        QTest::newRow("two workers") << 2;
    }
    void everyPlayFoundEndsTheSearchForGood()
    {
        QFETCH(int, workers);
        // Built once and shared by the data rows, as it depends on the seed and not on the number
        // of workers.
        static const std::vector<testing::ReferenceNewPlay> reference = testing::ReferenceNewPlays(Seed, 3000, false);
        // Entries 0, 4 and 300 of the reference are the classes left to find. They come up in this
        // order and become records 1, 2 and 3, the last of them ending the search.
        const std::vector<PlayRecord> last = testing::playsOf(reference, {0, 4, 300});
        PlayPipelineHooks hooks;
        hooks.foundBefore = testing::EveryClassFoundBut(last);
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), workers, ui::SolverOptions{}, hooks);
        EndingBox box;
        {
            DuringEvents answer([&] { return box.answer(window); }, [&] { clickStop(window); });
            window.showFromChooser();
            QVERIFY(answer.done());
        }
        QCOMPARE(box.texts, QStringList({translated("Every play has been found!")}));
        if (inGerman())
            QCOMPARE(box.texts.first(), QStringLiteral("Alle Spiele sind gefunden!"));
        // Stopped before the message is shown.
        QCOMPARE(box.buttonText, startCaption());
        QVERIFY(!box.buttonEnabled);
        QVERIFY(!window.search().isActive());
        QCOMPARE(window.cmdStopStart->text(), startCaption());
        QVERIFY(!window.cmdStopStart->isEnabled());
        QCOMPARE(window.cmdStopStart->toolTip(), translated("Every play has been found!"));
        QCOMPARE(window.cmdStopStart->accessibleDescription(), translated("Every play has been found!"));
        // Play numbers count from 0, so having taken play reference[300].number means one play
        // more than that number, and none after it.
        QCOMPARE(window.search().playsTaken(), reference[300].number + 1);
        QCOMPARE(columnTexts(window, 0),
                 QStringList({QStringLiteral("000001"), QStringLiteral("000002"), QStringLiteral("000003")}));
        QCOMPARE(window.lblNumTried->text(), translated("Number tried: %1").arg(3));
        for (std::int32_t n = 1; n <= 3; ++n)
            QVERIFY(window.search().recording().log[n] == last[static_cast<std::size_t>(n - 1)]);

        // The button takes no click, and a Start by its handler only says so again.
        QTest::mouseClick(window.cmdStopStart, Qt::LeftButton);
        QCOMPARE(window.cmdStopStart->text(), startCaption());
        {
            DuringEvents answer([&] { return box.answer(window); }, [&] { clickStop(window); }, 1000);
            // Calls the handler directly, since a disabled button passes no click on. The box must
            // appear a second time, while the plays taken and recorded stay as they were.
            window.cmdStopStart_Click();
            QVERIFY(answer.done());
        }
        QCOMPARE(box.texts.size(), 2);
        QCOMPARE(window.cmdStopStart->text(), startCaption());
        QVERIFY(!window.cmdStopStart->isEnabled());
        QCOMPARE(window.search().playsTaken(), reference[300].number + 1);
        QCOMPARE(window.search().recording().PlayCount(), 3);
        // No worker goes on (a hang guard only).
        QTRY_COMPARE_WITH_TIMEOUT(window.search().pipeline()->liveWorkers(), 0, 60000);
    }

    // A failure, in a worker or in keeping a new play, stops the search and is shown; the
    // plays recorded stay, "&Start" goes on with the same sequence.
    void aFailureStopsTheSearchAndIsShown_data()
    {
        QTest::addColumn<int>("workers");
        QTest::addColumn<bool>("inWorker");
        QTest::newRow("a worker fails") << 2 << true;
        QTest::newRow("a push fails, no worker") << 0 << false;
        QTest::newRow("a push fails, two workers") << 2 << false;
    }
    void aFailureStopsTheSearchAndIsShown()
    {
        QFETCH(int, workers);
        QFETCH(bool, inWorker);
        static const std::vector<testing::ReferenceNewPlay> reference = testing::ReferenceNewPlays(Seed, 30000, false);
        // Atomic because the hook may run on a worker's thread. Declared before the window, as are
        // the reference and the hooks, so that what the hooks refer to is still there when the
        // window is destroyed.
        std::atomic<bool> failed{false};
        PlayPipelineHooks hooks;
        if (inWorker)
            hooks.makingBlock = [&](std::uint64_t block) {
                // exchange lets the failure happen once. The block is made again after the
                // restart, and a second failure there would stop the search before it reached its
                // goal. The other hook uses the same guard.
                if (block == 1 && !failed.exchange(true))
                    throw std::bad_alloc();
            };
        else
            hooks.keepingPlay = [&](std::uint64_t play) {
                if (play == reference[40].number && !failed.exchange(true))
                    throw std::bad_alloc();
            };
        ui::frmMainR window(std::optional<std::uint32_t>(Seed), workers, ui::SolverOptions{}, hooks);
        EndingBox box;
        {
            DuringEvents answer([&] { return box.answer(window); }, [&] { clickStop(window); });
            window.showFromChooser();
            QVERIFY(answer.done());
        }
        QCOMPARE(box.objectName, QStringLiteral("searchFailedBox"));
        QCOMPARE(box.texts,
                 QStringList({translated("The search has stopped because of an error: %1\nThe plays found so far are kept.")
                                  .arg(QString::fromLatin1(std::bad_alloc().what()))}));
        QCOMPARE(box.buttonText, startCaption());
        QVERIFY(box.buttonEnabled);
        QVERIFY(window.cmdStopStart->toolTip().isEmpty());
        QVERIFY(!window.search().isActive());
        QCOMPARE(window.cmdStopStart->text(), startCaption());
        QVERIFY(window.cmdStopStart->isEnabled());
        QString problem = recordsProblem(window, reference);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        // reference[40] is the 41st new play, and keeping it fails, so exactly 40 are recorded. A
        // failing worker gives no such fixed count, which is why that case relies on
        // recordsProblem alone.
        if (!inWorker)
            QCOMPARE(window.search().recording().PlayCount(), 40);

        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 500; }));
        // Compared again from the first record, so a play lost at the failure, or recorded twice
        // by the restart, shows up as a difference at its place.
        problem = recordsProblem(window, reference);
        QVERIFY2(problem.isEmpty(), qPrintable(problem));
        QCOMPARE(box.texts.size(), 1);
        QCOMPARE(window.search().recording().PlayCount(), columnTexts(window, 0).size());
    }

    // Each count label's tip tells how many of its class there are and how many are found,
    // in the user's locale, from the set-up on; frmMainS's labels have none.
    void countTipsTellHowFarTheSearchHasCome_data()
    {
        QTest::addColumn<QLocale>("locale");
        QTest::newRow("C") << QLocale::c();
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    }
    void countTipsTellHowFarTheSearchHasCome()
    {
        QFETCH(QLocale, locale);
        // Has to come before the window and before the expected tips, which tipInLocale formats in
        // the default locale of the moment.
        const LocaleSetting setting(locale);
        RandomWindowStoppingAt window(0);
        QCOMPARE(tipsOf(window), QStringList(5, QString()));
        // Before the first play is taken: none found.
        QStringList atStart;
        window.stopAt = 1;
        QVERIFY(runUntil(window, [&] {
            // Catches the tips between the set-up and the first play: the census is there and no
            // play has been taken. isEmpty keeps the first such reading. If that moment never
            // came, atStart would stay empty and the comparison below would fail.
            if (atStart.isEmpty() && window.search().census() && window.search().playsTaken() == 0)
                atStart = tipsOf(window);
            return window.search().playsTaken() >= 1;
        }));
        QCOMPARE(atStart, tipsInLocale({}));
        QCOMPARE(tipsOf(window), tipsInLocale(window.search().recording().tally));
        window.stopAt = 30'000;
        QVERIFY(runUntil(window, [&] { return window.search().playsTaken() >= 30'000; }));
        const PegTally &tally = window.search().recording().tally;
        // Makes sure that the tips compared next hold real counts in these classes, not the zeros
        // already checked at the start.
        QVERIFY(tally[OneLeft] > 0 && tally[FourOrMoreLeft] > 0);
        QCOMPARE(tipsOf(window), tipsInLocale(tally));
        for (const QLabel *label : countLabels(window))
            QCOMPARE(label->accessibleDescription(), label->toolTip());
        // Number format and language are separate: a German locale writes 2.445.130 even when the
        // words are English, so the expected text depends on both.
        if (locale.language() == QLocale::German)
            QVERIFY(window.lblNumTried->toolTip().contains(inGerman() ? QStringLiteral("2.445.130 verschiedenen Spielen")
                                                                      : QStringLiteral("2.445.130 distinct plays")));

        // The sequential search records repeats: no census tells how far it has come.
        ui::frmMainS sequential(testOptions());
        QVERIFY(runUntil(sequential, [] { return true; }));
        QCOMPARE(tipsOf(sequential), QStringList(5, QString()));
    }
};

// Supplies main with a QApplication and runs the private slots as tests. The .moc file below is
// needed because the Q_OBJECT class is defined in this source file and not in a header.
QTEST_MAIN(FrmMainRTest)
#include "frmmainr_test.moc"
