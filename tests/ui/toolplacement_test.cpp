// A tool window (the filter, the progress window, the table of endings) goes beside its window on the first side
// where it fits whole on the screen, and otherwise to the last side pushed onto the screen, or
// where the window system puts it.

// ui
#include "controls.h"

// Qt
#include <QGuiApplication>
#include <QScreen>
#include <QStyle>
#include <QTest>
#include <QWidget>

// Std
#include <algorithm>
#include <initializer_list>

using namespace vantrel::ui;

// Lets the enum travel through the data columns and QFETCH as a QVariant. The macro has to stand
// outside any namespace.
Q_DECLARE_METATYPE(vantrel::ui::ToolSide)
Q_DECLARE_METATYPE(vantrel::ui::WhereNoneFits)

namespace {

// Where the parent window sits on the screen, which decides the sides that have room.
enum class Window { TopLeft, RightEdge, BottomLeft, WholeScreen };

// The sides in the order they are tried; second is also the last side, the one TakeLast falls back
// to.
struct Sides {
    ToolSide first;
    ToolSide second;
};

} // namespace

// These two come after the unnamed namespace because the macro needs the complete types.
Q_DECLARE_METATYPE(Window)
Q_DECLARE_METATYPE(Sides)

class ToolPlacementTest : public QObject {
    Q_OBJECT

private slots:
    void goesToTheFirstSideThatFits_data()
    {
        QTest::addColumn<Window>("window");
        QTest::addColumn<Sides>("sides");
        QTest::addColumn<WhereNoneFits>("otherwise");
        // Where the tool's frame's corner goes: "right", "left", "below", "above", "pushed" (to
        // the last side, then onto the screen: off the right edge, or off the top) or "stays".
        QTest::addColumn<QString>("expected");
        const Sides filter{ToolSide::Right, ToolSide::Left};
        const Sides progress{ToolSide::Below, ToolSide::Right};
        QTest::newRow("filter, room on the right") << Window::TopLeft << filter << WhereNoneFits::LeaveIt << "right";
        QTest::newRow("filter, window at the right edge")
            << Window::RightEdge << filter << WhereNoneFits::LeaveIt << "left";
        QTest::newRow("filter, no room on either side")
            << Window::WholeScreen << filter << WhereNoneFits::LeaveIt << "stays";
        QTest::newRow("progress, room below") << Window::TopLeft << progress << WhereNoneFits::TakeLast << "below";
        // Below is tried first and has no room, so the second side is taken.
        QTest::newRow("progress, window at the bottom")
            << Window::BottomLeft << progress << WhereNoneFits::TakeLast << "right";
        // The last side is Right, beyond the screen's edge, so the tool is moved back left and
        // lies over its window.
        QTest::newRow("progress, no room below or right")
            << Window::WholeScreen << progress << WhereNoneFits::TakeLast << "pushed";
        const Sides endings{ToolSide::Below, ToolSide::Above};
        QTest::newRow("endings, room below") << Window::TopLeft << endings << WhereNoneFits::TakeLast << "below";
        QTest::newRow("endings, window at the bottom")
            << Window::BottomLeft << endings << WhereNoneFits::TakeLast << "above";
        // The last side here is Above, so the push goes downwards, to the screen's top edge.
        QTest::newRow("endings, no room below or above")
            << Window::WholeScreen << endings << WhereNoneFits::TakeLast << "top";
    }

    void goesToTheFirstSideThatFits()
    {
        QFETCH(Window, window);
        QFETCH(Sides, sides);
        QFETCH(WhereNoneFits, otherwise);
        QFETCH(QString, expected);

        const QRect screen = QGuiApplication::primaryScreen()->availableGeometry();
        // Leaves room for a 200 by 150 window with the tool beside or below it; on a smaller
        // screen the rows would expect sides that can't fit.
        QVERIFY(screen.width() >= 600 && screen.height() >= 400);
        QWidget parent;
        switch (window) {
        case Window::TopLeft:
            parent.setGeometry(screen.left() + 10, screen.top() + 10, 200, 150);
            break;
        case Window::RightEdge:
            // QRect's right() is the last pixel inside, hence the + 1: on a screen from 0 to 799
            // the window starts at 600 and ends at 799.
            parent.setGeometry(screen.right() + 1 - 200, screen.top() + 10, 200, 150);
            break;
        case Window::BottomLeft:
            parent.setGeometry(screen.left() + 10, screen.bottom() + 1 - 150, 200, 150);
            break;
        case Window::WholeScreen:
            parent.setGeometry(screen);
            break;
        }
        // Qt::Tool makes the child a window of its own, placed in screen coordinates. It is
        // declared after its parent and so is destroyed first.
        QWidget tool(&parent, Qt::Tool);
        tool.setMinimumSize(120, 90);
        // A spot that matches none of the sides, so "stays" can be told from a placement.
        const QPoint before(screen.left() + 33, screen.top() + 44);
        tool.move(before);

        placeBeside(tool, {sides.first, sides.second}, otherwise);

        const QRect frame = parent.frameGeometry();
        const QSize size = tool.frameGeometry().size();
        QVERIFY(size.width() >= 120 && size.height() >= 90);
        // A style may answer -1 for this metric when it has no single spacing; that counts as no
        // gap.
        const int gap = std::max(tool.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing), 0);
        // The wanted corner is worked out from the parent's frame. With a frame from 10 to 209 and
        // a gap of 6, "right" is 209 + 1 + 6 = 216.
        QPoint want;
        if (expected == QLatin1String("right"))
            want = QPoint(frame.right() + 1 + gap, frame.top());
        else if (expected == QLatin1String("left"))
            want = QPoint(frame.left() - size.width() - gap, frame.top());
        else if (expected == QLatin1String("below"))
            want = QPoint(frame.left(), frame.bottom() + 1 + gap);
        else if (expected == QLatin1String("above"))
            want = QPoint(frame.left(), frame.top() - gap - size.height());
        else if (expected == QLatin1String("top"))
            want = QPoint(frame.left(), screen.top());
        else if (expected == QLatin1String("pushed"))
            want = QPoint(screen.right() + 1 - size.width(), frame.top());
        else
            want = before;
        QCOMPARE(tool.frameGeometry().topLeft(), want);
        // With LeaveIt the tool keeps its old spot, so fitting on the screen is required of the
        // other rows.
        if (expected != QLatin1String("stays"))
            QVERIFY2(screen.contains(tool.frameGeometry()), "the tool sits whole on the screen");
    }
};

QTEST_MAIN(ToolPlacementTest)
#include "toolplacement_test.moc"
