// The replay without a window: a loaded play stepped forward and back, the position the board
// then shows and the move whose holes it greys.

// ui
#include "replay.h"

// support
#include "playchecks.h"

// board
#include "board/jumplist.h"

// Qt
#include <QTest>

// Std
#include <bit>
#include <vector>

using namespace vantrel;

namespace {

// The first one-peg play from hole 1 in the order of the jump numbers.
bool findOnePegPlay(const JumpList &jumps, Board board, std::vector<int> &moves)
{
    const std::uint64_t legal = jumps.legalJumps(board);
    if (legal == 0)
        return CountPegs(board) == 1;
    for (std::uint64_t rest = legal; rest != 0; rest &= rest - 1) {
        const int j = std::countr_zero(rest);
        Board next = board;
        jumps.apply(next, j);
        moves.push_back(j);
        if (findOnePegPlay(jumps, next, moves))
            return true;
        moves.pop_back();
    }
    return false;
}

struct Plays {
    Plays()
    {
        BuildJumpList(jumps);
        // The first play the sequential search records: six moves, eight pegs left.
        log.grow() = testing::playOf(1, {12, 30, 21, 23, 31, 1}, 8);
        Board start;
        SetStartPosition(start, 1);
        std::vector<int> moves;
        findOnePegPlay(jumps, start, moves);
        PlayRecord &onePeg = log.grow();
        onePeg.StartHole = 1;
        for (std::size_t m = 0; m < moves.size(); ++m)
            onePeg.Moves[static_cast<int>(m) + 1] = moves[m];
        onePeg.PegsLeft = 1;
    }
    JumpList jumps;
    PlayLog log;
};

} // namespace

class ReplayTest : public QObject {
    Q_OBJECT

private slots:
    void nothingIsLoadedAtFirst()
    {
        const Plays plays;
        const ui::Replay replay(plays.log, plays.jumps);
        QCOMPARE(replay.selectedPlay(), 0);
        QCOMPARE(replay.shownMove(), 0);
        QVERIFY(!replay.hasNext());
        QVERIFY(!replay.hasPrev());
        QVERIFY(!replay.lastStep());
    }

    void stepsThroughAPlay_data()
    {
        QTest::addColumn<int>("play");
        QTest::addColumn<int>("moves");
        QTest::newRow("eight pegs left") << 1 << 6;
        QTest::newRow("one peg left") << 2 << 13;
    }
    // Forward to the last move and back to the start: at each step the position of the engine's
    // moves, the step's jump greyed, and Next and Prev there exactly when a move is.
    void stepsThroughAPlay()
    {
        QFETCH(int, play);
        QFETCH(int, moves);
        Plays plays;
        QVERIFY(testing::playFault(plays.jumps, plays.log[play]).empty());
        const PlayRecord &record = plays.log[play];
        std::vector<Board> positions(1);
        SetStartPosition(positions[0], record.StartHole);
        for (int m = 1; m <= moves; ++m) {
            positions.push_back(positions.back());
            ApplyJump(plays.jumps, positions.back(), record.Moves[m]);
        }

        ui::Replay replay(plays.log, plays.jumps);
        replay.load(play);
        QCOMPARE(replay.selectedPlay(), play);
        QCOMPARE(replay.shownMove(), 0);
        QCOMPARE(replay.position(), positions[0]);
        QVERIFY(!replay.lastStep());
        QVERIFY(!replay.hasPrev());
        QVERIFY(!replay.prev());

        for (int m = 1; m <= moves; ++m) {
            QVERIFY(replay.hasNext());
            QVERIFY(replay.next());
            QCOMPARE(replay.shownMove(), m);
            QCOMPARE(replay.position(), positions[static_cast<std::size_t>(m)]);
            QCOMPARE(replay.lastStep(), std::optional(plays.jumps[record.Moves[m]]));
            QVERIFY(replay.hasPrev());
        }
        QVERIFY(!replay.hasNext());
        QVERIFY(!replay.next());
        QCOMPARE(replay.shownMove(), moves);
        QCOMPARE(std::popcount(replay.position().bits()), record.PegsLeft);

        for (int m = moves - 1; m >= 0; --m) {
            QVERIFY(replay.prev());
            QCOMPARE(replay.shownMove(), m);
            QCOMPARE(replay.position(), positions[static_cast<std::size_t>(m)]);
            // The move taken back is the one greyed.
            QCOMPARE(replay.lastStep(), std::optional(plays.jumps[record.Moves[m + 1]]));
            QVERIFY(replay.hasNext());
        }
        QVERIFY(!replay.hasPrev());
        QVERIFY(!replay.prev());
    }

    // A load starts afresh at move 0, also of the play already loaded, and plays recorded after
    // it leave it as it was.
    void aLoadStartsAfresh()
    {
        Plays plays;
        ui::Replay replay(plays.log, plays.jumps);
        replay.load(2);
        QVERIFY(replay.next());
        QVERIFY(replay.next());
        replay.load(2);
        QCOMPARE(replay.shownMove(), 0);
        QVERIFY(!replay.lastStep());
        QVERIFY(replay.next());
        const Board afterOne = replay.position();
        for (int i = 0; i < 5000; ++i)
            plays.log.grow() = testing::playOf(1, {12, 30, 21, 23, 31, 1}, 8);
        QCOMPARE(replay.position(), afterOne);
        replay.load(1);
        QCOMPARE(replay.selectedPlay(), 1);
        QCOMPARE(replay.shownMove(), 0);
        QVERIFY(replay.hasNext());
    }
};

QTEST_APPLESS_MAIN(ReplayTest)
#include "replay_test.moc"
