// The solver windows' pump without a window: when a running search hands over to Qt, when the
// widgets are brought up to date first, and when the title takes up a new caption.

// ui
#include "searchpump.h"

// Qt
#include <QTest>

// Std
#include <chrono>
#include <cstdint>
#include <string>
#include <vector>

using namespace vantrel;
using namespace std::chrono_literals;
using Point = SearchWindow::PumpPoint;

namespace {

// Counts what the pump asks of its window, on a clock the test moves, and notes it in order:
// R the widgets brought up to date at once, p a part of them, P the events posted handed over,
// F a full hand-over.
class CountingHost final : public ui::SearchPump::Host {
public:
    bool ending() const override
    {
        return endingNow || (endAtHandOver && handOvers > 0) || (endAtPostedHandOver && postedHandOvers > 0);
    }
    void bringUpToDate() override
    {
        ++refreshes;
        done += 'R';
    }
    bool bringPartUpToDate() override
    {
        if (partsPerRefresh == 0)
            return ui::SearchPump::Host::bringPartUpToDate();
        done += 'p';
        return ++partsDone % partsPerRefresh != 0;
    }
    void handOver() override
    {
        ++handOvers;
        done += 'F';
        clock += costOfHandOver;
    }
    void handOverPosted() override
    {
        ++postedHandOvers;
        done += 'P';
    }
    void showWindow() override { ++shows; }
    bool isMinimized() const override { return false; }
    void showMessage(SearchWindow::Message) override { ++messages; }

    ui::SearchPump::Settings settings(ui::PumpPace pace, bool onWorkers = false, std::uint32_t batch = 64)
    {
        return {pace, onWorkers, batch, {}, [this] { return start + clock; }};
    }

    const ui::SearchPump::Clock::time_point start = ui::SearchPump::Clock::now();
    std::chrono::microseconds clock{0};
    std::chrono::microseconds costOfHandOver{0};
    bool endingNow = false;
    bool endAtHandOver = false;
    bool endAtPostedHandOver = false;
    int refreshes = 0;
    // A window whose refresh comes in parts: how many; 0 for one whose refresh is whole.
    int partsPerRefresh = 0;
    int partsDone = 0;
    std::string done;
    int handOvers = 0;
    int postedHandOvers = 0;
    int shows = 0;
    int messages = 0;
};

// What the window's thread does at a call of the pump: nothing, the events posted to it, or
// every pending event.
enum class Turn { None, Posted, Full };

// A call of the pump at a time, and what the window does in it.
struct Call {
    int atMicroseconds;
    Point point;
    Turn turn;
    bool refreshes;
};

const ui::PumpPace Pace{1000us, 16000us, 500000us, 50us, 50us};

} // namespace

Q_DECLARE_METATYPE(std::vector<Call>)

class SearchPumpTest : public QObject {
    Q_OBJECT

private slots:
    // The window's turn comes at the pump's first call and then once the hand-over interval has
    // passed, the events posted to it alone more often in between; the widgets are rewritten at
    // the refresh's pace. A caption of the set-up is always handed over and shown.
    void handsOverWhenDue_data()
    {
        QTest::addColumn<bool>("onWorkers");
        QTest::addColumn<std::vector<Call>>("calls");
        using enum Turn;
        QTest::newRow("steps made here") << false
                                         << std::vector<Call>{{0, Point::Loop, Full, true},
                                                              {30, Point::Loop, None, false},
                                                              {60, Point::Loop, Posted, false},
                                                              {100, Point::Wait, None, false},
                                                              {999, Point::Loop, Posted, false},
                                                              {1000, Point::Loop, Full, false},
                                                              {1020, Point::SetUp, Full, true},
                                                              {16000, Point::Loop, Full, false},
                                                              {17020, Point::Loop, Full, true},
                                                              {17060, Point::Loop, None, false},
                                                              {17080, Point::Wait, Posted, false}};
        QTest::newRow("steps made by workers") << true
                                               << std::vector<Call>{{0, Point::Loop, Full, true},
                                                                    {49, Point::Loop, None, false},
                                                                    {50, Point::Loop, Full, false},
                                                                    {120, Point::Wait, Full, false},
                                                                    {16000, Point::Loop, Full, true},
                                                                    {16049, Point::Loop, None, false}};
    }
    void handsOverWhenDue()
    {
        QFETCH(bool, onWorkers);
        QFETCH(std::vector<Call>, calls);
        CountingHost host;
        ui::SearchPump pump(host, host.settings(Pace, onWorkers));
        for (const Call &call : calls) {
            host.clock = std::chrono::microseconds(call.atMicroseconds);
            const int handOvers = host.handOvers;
            const int postedHandOvers = host.postedHandOvers;
            const int refreshes = host.refreshes;
            const SearchWindow::PumpResult result = pump.pumpEvents(call.point);
            const Turn turn = host.handOvers > handOvers           ? Turn::Full
                              : host.postedHandOvers > postedHandOvers ? Turn::Posted
                                                                       : Turn::None;
            const QByteArray at = QByteArray::number(call.atMicroseconds) + " µs";
            QVERIFY2(turn == call.turn, at.constData());
            QVERIFY2(host.handOvers + host.postedHandOvers <= handOvers + postedHandOvers + 1, at.constData());
            QVERIFY2((host.refreshes > refreshes) == call.refreshes, at.constData());
            QVERIFY(!result.endProgram);
            QCOMPARE(result.nextAfter, 64u);
        }
    }

    // The interval runs from the end of a hand-over, so that a slow one is not followed by
    // another at once.
    void theIntervalRunsFromTheEndOfAHandOver()
    {
        CountingHost host;
        host.costOfHandOver = 700us;
        ui::SearchPump pump(host, host.settings(Pace));
        pump.pumpEvents(Point::Loop);
        host.clock = 1200us;
        pump.pumpEvents(Point::Loop);
        QCOMPARE(host.handOvers, 1);
        host.clock = 1700us;
        pump.pumpEvents(Point::Loop);
        QCOMPARE(host.handOvers, 2);
    }

    void aTestMayLimitTheBatch()
    {
        CountingHost host;
        ui::SearchPump::Settings settings = host.settings(Pace, false, 256);
        settings.limitBatch = [](std::uint32_t batch) { return batch / 8; };
        ui::SearchPump pump(host, settings);
        QCOMPARE(pump.pumpEvents(Point::Loop).nextAfter, 32u);
        QCOMPARE(pump.pumpEvents(Point::Loop).nextAfter, 32u);
    }

    // An ending program is said at once, without a hand-over, and also when it began in one.
    void theProgramsEndReachesTheSearch()
    {
        CountingHost host;
        ui::SearchPump pump(host, host.settings(Pace));
        QVERIFY(!pump.pumpEvents(Point::Loop).endProgram);
        host.endAtPostedHandOver = true;
        host.clock = 100us;
        QVERIFY(pump.pumpEvents(Point::Loop).endProgram);
        QCOMPARE(host.postedHandOvers, 1);
        host.endAtPostedHandOver = false;
        host.endAtHandOver = true;
        host.handOvers = 0;
        QVERIFY(pump.pumpEvents(Point::SetUp).endProgram);
        QCOMPARE(host.handOvers, 1);
        host.endingNow = true;
        QVERIFY(pump.pumpEvents(Point::SetUp).endProgram);
        host.clock = 5000us;
        QVERIFY(pump.pumpEvents(Point::Loop).endProgram);
        QCOMPARE(host.handOvers, 1);
        QCOMPARE(host.postedHandOvers, 1);
        QCOMPARE(host.refreshes, 2);
    }

    // A refresh while the search runs comes in the window's parts, the events posted handed
    // over between two of them and not after the last, which the full hand-over follows; a
    // caption of the set-up is brought up to date at once. An ending that begins between two
    // parts leaves the rest undone.
    void aRefreshComesInParts_data()
    {
        QTest::addColumn<int>("parts");
        QTest::addColumn<bool>("onWorkers");
        QTest::addColumn<int>("point"); // SearchWindow::PumpPoint
        QTest::addColumn<bool>("endBetween");
        QTest::addColumn<QString>("done");
        QTest::newRow("three parts") << 3 << true << int(Point::Loop) << false << QStringLiteral("pPpPpF");
        QTest::newRow("steps made here") << 3 << false << int(Point::Loop) << false << QStringLiteral("pPpPpF");
        QTest::newRow("one part") << 1 << true << int(Point::Loop) << false << QStringLiteral("pF");
        QTest::newRow("a whole refresh") << 0 << true << int(Point::Loop) << false << QStringLiteral("RF");
        QTest::newRow("a caption of the set-up") << 3 << true << int(Point::SetUp) << false << QStringLiteral("RF");
        QTest::newRow("the program ends between parts") << 3 << true << int(Point::Loop) << true << QStringLiteral("pP");
    }
    void aRefreshComesInParts()
    {
        QFETCH(int, parts);
        QFETCH(bool, onWorkers);
        QFETCH(int, point);
        QFETCH(bool, endBetween);
        QFETCH(QString, done);
        CountingHost host;
        host.partsPerRefresh = parts;
        host.endAtPostedHandOver = endBetween;
        ui::SearchPump pump(host, host.settings(Pace, onWorkers));
        // Two refreshes a display frame apart: each comes whole, in its parts.
        for (const auto at : {0us, 16000us}) {
            host.clock = at;
            host.done.clear();
            const SearchWindow::PumpResult result = pump.pumpEvents(static_cast<Point>(point));
            QCOMPARE(QString::fromStdString(host.done), done);
            QCOMPARE(result.endProgram, endBetween);
            if (endBetween)
                break;
        }
    }

    void theRestGoesToTheWindow()
    {
        CountingHost host;
        ui::SearchPump pump(host, host.settings(Pace));
        SearchWindow &window = pump;
        window.showWindow();
        window.showMessage(SearchWindow::Message::NoMorePlays);
        QCOMPARE(host.shows, 1);
        QCOMPARE(host.messages, 1);
        QVERIFY(!window.isMinimized());
    }

    // A new caption shows at once; a flip of the mark alone waits for the heartbeat while the
    // search runs, and shows at once when it has returned.
    void theTitleTakesUpTheCaption_data()
    {
        QTest::addColumn<int>("shown");     // Caption::Text, or -1 for a title never set
        QTest::addColumn<int>("next");      // Caption::Text
        QTest::addColumn<bool>("active");   // the search is running
        QTest::addColumn<int>("afterMs");   // since the shown caption was taken up
        QTest::addColumn<bool>("takesUp");
        const auto text = [](Caption::Text t) { return static_cast<int>(t); };
        using enum Caption::Text;
        QTest::newRow("the first") << -1 << text(TitleMarked) << true << 0 << true;
        QTest::newRow("the same") << text(Title) << text(Title) << true << 900 << false;
        QTest::newRow("a mark before the heartbeat") << text(Title) << text(TitleMarked) << true << 499 << false;
        QTest::newRow("a mark at the heartbeat") << text(Title) << text(TitleMarked) << true << 500 << true;
        QTest::newRow("no mark before the heartbeat") << text(TitleMarked) << text(Title) << true << 1 << false;
        QTest::newRow("no mark, returned") << text(TitleMarked) << text(Title) << false << 1 << true;
        QTest::newRow("a set-up caption") << text(InitializingJumpList) << text(Title) << true << 0 << true;
        QTest::newRow("to a set-up caption") << text(Title) << text(InitializingRotationals) << true << 0 << true;
        QTest::newRow("a count") << text(Title) << text(Counted) << true << 0 << true;
    }
    void theTitleTakesUpTheCaption()
    {
        QFETCH(int, shown);
        QFETCH(int, next);
        QFETCH(bool, active);
        QFETCH(int, afterMs);
        QFETCH(bool, takesUp);
        const auto caption = [](int text) {
            const auto t = static_cast<Caption::Text>(text);
            return t == Caption::Text::Counted ? Caption::counted(3) : Caption::fixed(t);
        };
        CountingHost host;
        ui::SearchPump pump(host, host.settings(Pace));
        if (shown >= 0)
            QCOMPARE(pump.titleChange(caption(shown), true), std::optional(caption(shown)));
        host.clock = std::chrono::milliseconds(afterMs);
        const std::optional<Caption> change = pump.titleChange(caption(next), active);
        QCOMPARE(change.has_value(), takesUp);
        if (takesUp)
            QCOMPARE(*change, caption(next));
    }

    // A mark held back is taken up with the next change that shows, not lost.
    void aMarkHeldBackShowsLater()
    {
        CountingHost host;
        ui::SearchPump pump(host, host.settings(Pace));
        const Caption title = Caption::fixed(Caption::Text::Title);
        const Caption marked = Caption::fixed(Caption::Text::TitleMarked);
        QVERIFY(pump.titleChange(title, true));
        host.clock = 100ms;
        QVERIFY(!pump.titleChange(marked, true));
        host.clock = 600ms;
        QCOMPARE(pump.titleChange(marked, true), std::optional(marked));
        QVERIFY(!pump.titleChange(marked, true));
    }
};

QTEST_APPLESS_MAIN(SearchPumpTest)
#include "searchpump_test.moc"
