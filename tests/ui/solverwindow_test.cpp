// What both solver windows share: a fresh window's controls, the board that takes no
// input, what assistive technology reads, and a list click that stops the search.

// own
#include "uitesting.h"

// ui
#include "frmmainr.h"
#include "frmmains.h"

// Qt
#include <QAbstractButton>
#include <QApplication>
#include <QImage>
#include <QLabel>
#include <QRadioButton>
#include <QRegularExpression>
#include <QWindow>

// Std
#include <cmath>
#include <memory>

using namespace vantrel;
using namespace vantrel::uitest;

namespace {

std::unique_ptr<ui::SolverWindow> makeWindow(const QString &name, const ui::SolverOptions &options = testOptions())
{
    if (name == QLatin1String("frmMainS"))
        return std::make_unique<ui::frmMainS>(options);
    return std::make_unique<ui::frmMainR>(std::optional<std::uint32_t>(7u), DefaultWorkers(), options);
}

// Events that post the next one as each is handled, as a screen reader asks its questions one
// after another; the last of them clicks Stop.
class QuestionChain : public QObject {
public:
    // The chain keeps a reference to the window, so the window has to outlive it. A count of 0
    // acts like 1: the first event already takes left_ below 1 and clicks Stop.
    QuestionChain(ui::SolverWindow &window, int questions) : window_(window), left_(questions) {}
    // Posting only queues the event, which Qt then owns and deletes; ask() returns before it is
    // answered. One question at most is in the queue, so each answer needs another turn of event
    // handling.
    void ask() { QCoreApplication::postEvent(this, new QEvent(QEvent::User)); }
    int answered = 0;

protected:
    bool event(QEvent *event) override
    {
        if (event->type() != QEvent::User)
            return QObject::event(event);
        ++answered;
        // With 200 questions the first 199 events each post a successor. The 200th takes left_ to
        // 0, clicks Stop and posts nothing, so answered ends at 200.
        if (--left_ > 0)
            ask();
        else
            clickStop(window_);
        return true;
    }

private:
    ui::SolverWindow &window_;
    int left_;
};

// Reads the text through the base classes, so that one loop can compare labels and buttons alike.
QString controlText(const QWidget *control)
{
    if (const auto *label = qobject_cast<const QLabel *>(control))
        return label->text();
    if (const auto *button = qobject_cast<const QAbstractButton *>(control))
        return button->text();
    // Also reached for a null control, since qobject_cast gives null for null. The text equals
    // none of the expected ones, so a comparison fails and shows why.
    return QStringLiteral("<not a label or button>");
}

// The controls both windows show with a text, and their texts in a new window.
QList<std::pair<QString, QString>> commonTexts(const QString &searchName)
{
    // Button texts keep the ampersand of their access key, as text() returns it;
    // controlsExposeTheirTexts takes it out before comparing. Only Label2 differs between the two
    // windows, hence the parameter.
    return {
        {QStringLiteral("lblNumTried"), translated("Number tried: %1").arg(0)},
        {QStringLiteral("Label1"), translated("Number with")},
        {QStringLiteral("lbl1"), translated("1 left: %1").arg(0)},
        {QStringLiteral("lbl2"), translated("2 left: %1").arg(0)},
        {QStringLiteral("lbl3"), translated("3 left: %1").arg(0)},
        {QStringLiteral("lbl4"), translated("4 or more left: %1").arg(0)},
        {QStringLiteral("cmdStopStart"), translated("&Stop")},
        {QStringLiteral("Label2"), searchName},
        {QStringLiteral("lblMoveNum"), translated("Move #%1").arg(0)},
        {QStringLiteral("cmdPrev"), translated("&Prev")},
        {QStringLiteral("cmdNext"), translated("&Next")},
    };
}

// A hole drawn on its own, as the board shows it at a device pixel ratio.
QImage holeImage(const QPalette &palette, qreal scale, bool peg, bool greyed)
{
    // The container is on the stack and parent of the hole, which it deletes on return. The hole
    // takes its colours from the container's palette, so one palette serves both the background
    // and the drawing.
    QWidget container;
    container.setPalette(palette);
    container.setAutoFillBackground(true);
    container.resize(17, 17);
    auto *hole = new ui::HoleIndicator(1, &container);
    hole->setGeometry(0, 0, 17, 17);
    hole->setChecked(peg);
    hole->setEnabled(!greyed);
    // At scale 2 the image has 34 by 34 pixels. The device pixel ratio makes the 17 by 17 widget
    // cover all of them; without it the drawing would fill only the top left quarter, and the
    // measurements taken from the image's centre would be wrong.
    QImage image(QSize(17, 17) * scale, QImage::Format_RGB32);
    image.setDevicePixelRatio(scale);
    container.render(&image);
    return image;
}

// Mean lightness, 0 to 1, of the pixels within `within` of the centre, in widths of the image.
double lightness(const QImage &image, double within)
{
    // A pixel's centre lies half a pixel past its index, hence the 0.5 added below. In a 17 pixel
    // image c is 8.5, exactly the centre of pixel 8; in a 34 pixel image c is 17, on the border
    // between two pixels.
    const double c = image.width() / 2.0;
    double sum = 0;
    int count = 0;
    // The radius is a share of the width so that one value fits both scales: 0.25 means 4.25
    // pixels of 17 and 8.5 of 34.
    for (int y = 0; y < image.height(); ++y)
        for (int x = 0; x < image.width(); ++x)
            if (std::hypot(x + 0.5 - c, y + 0.5 - c) <= within * image.width()) {
                sum += qGray(image.pixel(x, y)) / 255.0;
                ++count;
            }
    // There is no guard for a circle that takes in no pixel, so `within` must be large enough to
    // reach at least the pixels at the centre.
    return sum / count;
}

// The share of the ring's pixels, on a circle through its middle, that show the window
// or the hole's colour.
double gapsInTheRing(const QImage &image, const QPalette &palette)
{
    const double c = image.width() / 2.0;
    // The circle has a radius of 6.63 pixels in a 17 pixel image. It reaches from 1.87 to 15.13
    // and so stays inside the image, which pixelColor needs.
    const double r = image.width() * 0.39;
    int gaps = 0;
    // More samples than the circle has pixels, so that no gap is stepped over: it is about 42
    // pixels long at 1x and 83 at 2x. Some pixels are therefore read more than once.
    constexpr int Samples = 96;
    for (int i = 0; i < Samples; ++i) {
        const double angle = 2 * 3.14159265358979 * i / Samples;
        // Rounding down gives the pixel that contains the point, in line with pixel centres at
        // half values.
        const QColor seen = image.pixelColor(static_cast<int>(std::floor(c + r * std::cos(angle))),
                                             static_cast<int>(std::floor(c + r * std::sin(angle))));
        // A gap may show the window around the hole or the hole's own colour, so either counts. In
        // the dark palette the two are only 0.03 apart and a sample can match both; the break
        // keeps it from being counted twice.
        for (const QPalette::ColorRole role : {QPalette::Window, QPalette::Base})
            if (std::abs(seen.lightnessF() - palette.color(role).lightnessF()) < 0.1) {
                ++gaps;
                break;
            }
    }
    // One sample is about 0.01 of the result. The tests' limit of 0.2 is thus passed from 20 gaps
    // on (0.208), while 19 give 0.198.
    return double(gaps) / Samples;
}

} // namespace

class SolverWindowTest : public QObject {
    Q_OBJECT

private slots:
    // Qt Test calls this once before the first test, so the set-up is done before any window is
    // made.
    void initTestCase() { initWindowTest(); }

    // The rows for the tests that run on both windows. Qt Test finds a test's rows by name alone,
    // so each of those tests has its own _data slot that calls this one. A test that needs only
    // the name leaves searchName unfetched.
    void windows_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<QString>("searchName");
        QTest::newRow("sequential") << QStringLiteral("frmMainS") << translated("Sequential");
        QTest::newRow("random") << QStringLiteral("frmMainR") << translated("Random");
    }

    void freshWindowShowsItsInitialTexts_data() { windows_data(); }
    void freshWindowShowsItsInitialTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, searchName);
        const auto window = makeWindow(name);

        QCOMPARE(window->objectName(), name);
        QCOMPARE(window->windowTitle(), translated("Vantrel"));
        for (const auto &[controlName, text] : commonTexts(searchName)) {
            // findChild searches the whole tree below the window, so a control is found however
            // deeply it is nested. A missing one is reported by name before it is used.
            const auto *control = window->findChild<QWidget *>(controlName);
            QVERIFY2(control, qPrintable(controlName));
            QCOMPARE(controlText(control), text);
        }
        // Under a German desktop the program speaks German.
        if (inGerman()) {
            // These texts are written out instead of taken from translated(), so they hold the
            // German wording itself and do not depend on that helper.
            QCOMPARE(window->lblNumTried->text(), QStringLiteral("Erfasst: 0"));
            QCOMPARE(window->lbl4->text(), QStringLiteral("4 oder mehr: 0"));
            QCOMPARE(window->cmdStopStart->text(), QStringLiteral("&Stopp"));
            QCOMPARE(window->cmdPrev->text(), QStringLiteral("&Zurück"));
            QCOMPARE(window->lblMoveNum->text(), QStringLiteral("Zug #0"));
            QCOMPARE(window->lsvPlays->model()->headerData(1, Qt::Horizontal).toString(), QStringLiteral("Stifte übrig"));
        }
        // The named members are the named controls.
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("cmdStopStart")), window->cmdStopStart);
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("lblMoveNum")), window->lblMoveNum);
        QCOMPARE(window->findChild<QWidget *>(QStringLiteral("lsvPlays")), window->lsvPlays);

        // Stop can be clicked before any search has run, while Prev and Next stay off as long as
        // no play is loaded. Number 0 stands for no play, since the log counts its plays from 1.
        QVERIFY(window->cmdStopStart->isEnabled());
        QVERIFY(!window->cmdPrev->isEnabled());
        QVERIFY(!window->cmdNext->isEnabled());
        QVERIFY(window->lsvPlays->isEnabled());
        QCOMPARE(window->ShownMove(), 0);
        QCOMPARE(window->SelectedPlay(), 0);
        QCOMPARE(window->SortColumn(), 0);
    }

    void freshWindowShowsFifteenEmptyHoles_data() { windows_data(); }
    void freshWindowShowsFifteenEmptyHoles()
    {
        QFETCH(QString, name);
        const auto window = makeWindow(name);
        // Holes count from 1 and their containers from 0: hole 1 sits in pctPyramid(0), hole 15 in
        // pctPyramid(14).
        for (int hole = 1; hole <= HoleCount; ++hole) {
            ui::HoleIndicator *indicator = window->optPyramid(hole);
            QCOMPARE(indicator->objectName(), QStringLiteral("optPyramid(%1)").arg(hole));
            QVERIFY(indicator->text().isEmpty());
            // Alone in its own container, so that any number of holes can be on at once.
            QWidget *container = window->pctPyramid(hole - 1);
            QCOMPARE(indicator->parentWidget(), container);
            QCOMPARE(container->objectName(), QStringLiteral("pctPyramid(%1)").arg(hole - 1));
            // Radio buttons with the same parent switch each other off by default. A second one in
            // a container would let one peg clear another.
            QCOMPARE(container->findChildren<QRadioButton *>().size(), 1);
        }
        QCOMPARE(holesOn(*window), QSet<int>());
        QCOMPARE(holesGreyed(*window), QSet<int>());
    }

    void freshWindowHasAnEmptyListUnderTwoHeaders_data() { windows_data(); }
    void freshWindowHasAnEmptyListUnderTwoHeaders()
    {
        QFETCH(QString, name);
        const auto window = makeWindow(name);
        const QAbstractItemModel *model = window->lsvPlays->model();
        QVERIFY(model);
        QCOMPARE(model->rowCount(), 0);
        QCOMPARE(model->columnCount(), 2);
        QCOMPARE(model->headerData(0, Qt::Horizontal).toString(), translated("Play #"));
        QCOMPARE(model->headerData(1, Qt::Horizontal).toString(), translated("Pegs Left"));
        QVERIFY(!window->lsvPlays->header()->isHidden());
    }

    // Peg or empty, normal or greyed: four looks told apart at a glance, in a light and a
    // dark palette (the dark one with pale disabled colours, as dark themes have), at 1x and 2x.
    void holeLooksAreToldApart_data()
    {
        QTest::addColumn<QPalette>("palette");
        QTest::addColumn<qreal>("scale");
        QPalette light;
        light.setColor(QPalette::Window, QColor(0xef, 0xef, 0xef));
        light.setColor(QPalette::WindowText, Qt::black);
        light.setColor(QPalette::Base, Qt::white);
        // Setting a role without a group sets it for all groups. The disabled colour must
        // therefore come after the general WindowText, or it would be overwritten.
        light.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0xbe, 0xbe, 0xbe));
        QPalette dark;
        dark.setColor(QPalette::Window, QColor(0x35, 0x35, 0x35));
        dark.setColor(QPalette::WindowText, QColor(0xee, 0xee, 0xee));
        dark.setColor(QPalette::Base, QColor(0x2d, 0x2d, 0x2d));
        dark.setColor(QPalette::Disabled, QPalette::WindowText, QColor(0x60, 0x60, 0x60));
        QTest::newRow("light 1x") << light << qreal(1);
        QTest::newRow("light 2x") << light << qreal(2);
        QTest::newRow("dark 1x") << dark << qreal(1);
        QTest::newRow("dark 2x") << dark << qreal(2);
    }
    void holeLooksAreToldApart()
    {
        QFETCH(QPalette, palette);
        QFETCH(qreal, scale);
        const QImage peg = holeImage(palette, scale, true, false);
        const QImage empty = holeImage(palette, scale, false, false);
        const QImage greyedPeg = holeImage(palette, scale, true, true);
        const QImage greyedEmpty = holeImage(palette, scale, false, true);
        // The middle of the hole: filled or open, greyed or not.
        const double core = 0.25;
        // The dark palette leaves the least room: its WindowText has a lightness of 0.93 and its
        // Base 0.18, a difference of 0.76. The limit of 0.6 lies a little below that.
        QVERIFY(std::abs(lightness(peg, core) - lightness(empty, core)) > 0.6);
        // The plain disabled colour would be too weak for a greyed peg: against Base it differs by
        // only 0.25 in the light palette and 0.20 in the dark one. On failure both measured values
        // are printed.
        QVERIFY2(std::abs(lightness(greyedPeg, core) - lightness(greyedEmpty, core)) > 0.35,
                 qPrintable(QStringLiteral("%1 against %2").arg(lightness(greyedPeg, core)).arg(lightness(greyedEmpty, core))));
        QVERIFY(std::abs(lightness(greyedPeg, core) - lightness(peg, core)) > 0.2);
        // An empty hole's middle must look the same greyed or not. Only its ring tells the
        // difference, so the ring is measured below.
        QVERIFY(std::abs(lightness(greyedEmpty, core) - lightness(empty, core)) < 0.05);
        // A greyed ring is dashed, a normal one whole.
        QCOMPARE(gapsInTheRing(empty, palette), 0.0);
        QVERIFY(gapsInTheRing(greyedEmpty, palette) > 0.2);
        QVERIFY(gapsInTheRing(greyedPeg, palette) > 0.2);
    }

    void windowHasAFixedSizeAndNoMaximizeBox_data() { windows_data(); }
    void windowHasAFixedSizeAndNoMaximizeBox()
    {
        QFETCH(QString, name);
        const auto window = makeWindow(name);
        QVERIFY(window->isWindow());
        // The size is fixed by equal minimum and maximum sizes, so all three have to agree. A
        // change of the layout's size must be made here too.
        QCOMPARE(window->size(), QSize(312, 311));
        QCOMPARE(window->minimumSize(), QSize(312, 311));
        QCOMPARE(window->maximumSize(), QSize(312, 311));
        const Qt::WindowFlags flags = window->windowFlags();
        QVERIFY(!flags.testFlag(Qt::WindowMaximizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowMinimizeButtonHint));
        QVERIFY(flags.testFlag(Qt::WindowCloseButtonHint));
    }

    void tabVisitsTheButtonsThenTheList_data() { windows_data(); }
    void tabVisitsTheButtonsThenTheList()
    {
        QFETCH(QString, name);
        const auto window = makeWindow(name);
        QStringList order;
        QWidget *widget = window->cmdStopStart;
        // The focus chain is a ring through all widgets of the window, the ones that take no focus
        // included. The walk ends on coming back to the Stop button; the bound of 200 only keeps a
        // broken chain from looping for ever.
        for (int step = 0; step < 200; ++step) {
            // Only the policy is asked, not whether the widget is enabled. So Prev and Next are
            // listed although both are off in a new window, and a hole that took the Tab key would
            // show up as an extra name.
            if (widget->focusPolicy() & Qt::TabFocus)
                order << widget->objectName();
            widget = widget->nextInFocusChain();
            if (widget == window->cmdStopStart)
                break;
        }
        QCOMPARE(order, QStringList({QStringLiteral("cmdStopStart"), QStringLiteral("cmdPrev"),
                                     QStringLiteral("cmdNext"), QStringLiteral("lsvPlays")}));
    }

    // A real click, hit-tested by the window as the window system would deliver it.
    void clickingTheBoardChangesNothing_data() { windows_data(); }
    void clickingTheBoardChangesNothing()
    {
        QFETCH(QString, name);
        const auto window = makeWindow(name);
        window->show();
        // The window's native handle exists only once it is shown, and clicks are sent to that
        // handle. Sent to the indicator itself, they would skip the hit test that is checked here.
        QVERIFY(QTest::qWaitForWindowExposed(window.get()));
        QWindow *handle = window->windowHandle();
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const ui::HoleIndicator *indicator = window->optPyramid(hole);
            QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier,
                              indicator->mapTo(window.get(), indicator->rect().center()));
        }
        QCOMPARE(holesOn(*window), QSet<int>());
        QCOMPARE(holesGreyed(*window), QSet<int>());

        // The same kind of click on the "Play #" header does reach its control.
        QHeaderView *header = window->lsvPlays->header();
        // Section positions are relative to the header's viewport, so the point is mapped to the
        // window from there.
        const QPoint onHeader(header->sectionViewportPosition(0) + header->sectionSize(0) / 2,
                              header->height() / 2);
        QTest::mouseClick(handle, Qt::LeftButton, Qt::NoModifier, header->viewport()->mapTo(window.get(), onHeader));
        QCOMPARE(window->playListModel()->sortOrder(), Qt::DescendingOrder);
    }

    // Under the mouse, each hole's place tells its number (the indicator lets the mouse
    // through, so the tip is its container's).
    void eachHoleTellsItsNumberUnderTheMouse_data() { windows_data(); }
    void eachHoleTellsItsNumberUnderTheMouse()
    {
        QFETCH(QString, name);
        const auto window = makeWindow(name);
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const ui::HoleIndicator *indicator = window->optPyramid(hole);
            // childAt passes over widgets that are transparent for the mouse, so it finds the
            // container here and not the indicator inside it.
            const QWidget *under = window->childAt(indicator->mapTo(window.get(), indicator->rect().center()));
            QVERIFY(under);
            QCOMPARE(under->toolTip(), translated("Hole %1").arg(hole));
        }
    }

    // The move number's tip gives the moves of the play replayed, as the replay steps.
    void theMoveNumberTellsThePlaysMoves()
    {
        ui::frmMainR window(std::optional<std::uint32_t>(3u), 0);
        QVERIFY(runUntil(window, [&] { return window.search().recording().PlayCount() >= 10; }));
        QVERIFY(clickRow(window, 3));
        const std::int32_t play = window.SelectedPlay();
        const int moves = window.search().recording().log[play].moveCount();
        const QString tip = QCoreApplication::translate("vantrel::ui::Texts", "Move %1 of %2 (play %3)");
        const QString moveTip = QCoreApplication::translate("vantrel::ui::Texts", "Move %1 of %2: %3 (play %4)");
        // The holes of move m as the user reads them: from, over, to.
        const auto holes = [&](int m) {
            const Jump &jump = window.search().jumpList()[window.search().recording().log[play].Moves[m]];
            return QStringLiteral("%1-%2-%3").arg(jump.From).arg(jump.Over).arg(jump.To);
        };
        QCOMPARE(window.lblMoveNum->toolTip(), tip.arg(0).arg(moves).arg(play));
        QTest::mouseClick(window.cmdNext, Qt::LeftButton);
        QTest::mouseClick(window.cmdNext, Qt::LeftButton);
        QCOMPARE(window.lblMoveNum->toolTip(), moveTip.arg(2).arg(moves).arg(holes(2)).arg(play));
        QCOMPARE(window.lblMoveNum->accessibleDescription(), window.lblMoveNum->toolTip());
        QTest::mouseClick(window.cmdPrev, Qt::LeftButton);
        QCOMPARE(window.lblMoveNum->toolTip(), moveTip.arg(1).arg(moves).arg(holes(1)).arg(play));
        // "Move #" itself stays as it was.
        QCOMPARE(window.lblMoveNum->text(), translated("Move #%1").arg(1));
        QTest::mouseClick(window.cmdPrev, Qt::LeftButton);
        QCOMPARE(window.lblMoveNum->toolTip(), tip.arg(0).arg(moves).arg(play));
    }

    void controlsExposeTheirTexts_data() { windows_data(); }
    void controlsExposeTheirTexts()
    {
        QFETCH(QString, name);
        QFETCH(QString, searchName);
        const auto window = makeWindow(name);
        for (const auto &[controlName, text] : commonTexts(searchName)) {
            QWidget *control = window->findChild<QWidget *>(controlName);
            QVERIFY2(control, qPrintable(controlName));
            // The access key's ampersand is not read out.
            QCOMPARE(accessibleName(control), QString(text).remove(QLatin1Char('&')));
        }
        QCOMPARE(accessibleName(window->lsvPlays), translated("Plays"));
        for (int hole = 1; hole <= HoleCount; ++hole) {
            QAccessibleInterface *iface = QAccessible::queryAccessibleInterface(window->optPyramid(hole));
            QVERIFY(iface);
            QCOMPARE(iface->text(QAccessible::Name), translated("Hole %1").arg(hole));
            QVERIFY(!iface->state().checked);
            QVERIFY(!iface->state().disabled);
        }
    }

    // The list as a table: its headers and every cell; the holes' states after a step.
    void listAndBoardReachAssistiveTechnology_data() { windows_data(); }
    void listAndBoardReachAssistiveTechnology()
    {
        QFETCH(QString, name);
        const auto window = makeWindow(name);
        // A few rows are needed so that the table's cells can be compared by position and a play
        // can be replayed further down.
        QVERIFY(runUntil(*window, [&] { return window->lsvPlays->model()->rowCount() >= 3; }));

        QAccessibleInterface *list = QAccessible::queryAccessibleInterface(window->lsvPlays);
        QVERIFY(list);
        QCOMPARE(list->text(QAccessible::Name), translated("Plays"));
        QAccessibleTableInterface *table = list->tableInterface();
        QVERIFY2(table, "the list is not exposed as a table");
        const QAbstractItemModel *model = window->lsvPlays->model();
        QCOMPARE(table->rowCount(), model->rowCount());
        QCOMPARE(table->columnCount(), 2);
        for (int row = 0; row < model->rowCount(); ++row) {
            for (int column = 0; column < 2; ++column) {
                QAccessibleInterface *cell = table->cellAt(row, column);
                QVERIFY(cell);
                QCOMPARE(cell->text(QAccessible::Name), model->index(row, column).data().toString());
            }
        }
        for (int column = 0; column < 2; ++column) {
            QAccessibleTableCellInterface *cell = table->cellAt(0, column)->tableCellInterface();
            QVERIFY(cell);
            QCOMPARE(columnHeaderNames(*cell), QStringList{model->headerData(column, Qt::Horizontal).toString()});
        }
        QStringList headerChildren;
        // A table's accessible children hold headers and cells in one sequence. Filtering by role
        // picks out the headers and keeps their order.
        for (int i = 0; i < list->childCount(); ++i) {
            QAccessibleInterface *child = list->child(i);
            if (child && child->role() == QAccessible::ColumnHeader)
                headerChildren << child->text(QAccessible::Name);
        }
        QCOMPARE(headerChildren, QStringList({translated("Play #"), translated("Pegs Left")}));

        // Selecting a row by code is not a click, so the click handler is called after it to load
        // the play. Only then does Next have a move to show.
        window->lsvPlays->selectRow(0);
        window->lsvPlays_Click();
        window->cmdNext_Click();
        // Makes sure that the loop below meets greyed holes; with none greyed it would never
        // compare a disabled state.
        QCOMPARE(holesGreyed(*window).size(), 2);
        for (int hole = 1; hole <= HoleCount; ++hole) {
            const QAccessible::State state = QAccessible::queryAccessibleInterface(window->optPyramid(hole))->state();
            QCOMPARE(bool(state.checked), window->optPyramid(hole)->isChecked());
            QCOMPARE(bool(state.disabled), !window->optPyramid(hole)->isEnabled());
        }
    }

    void clickingTheListWhileTheSearchRunsStopsIt_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<bool>("showsStatistics");
        QTest::newRow("sequential") << QStringLiteral("frmMainS") << true;
        QTest::newRow("random") << QStringLiteral("frmMainR") << false;
    }
    void clickingTheListWhileTheSearchRunsStopsIt()
    {
        QFETCH(QString, name);
        QFETCH(bool, showsStatistics);
        const auto window = makeWindow(name);
        // Null for the random window. It is used only in rows with showsStatistics, which are
        // checked for null first.
        auto *sequential = qobject_cast<ui::frmMainS *>(window.get());

        QString clickedText;
        QString captionAfterClick;
        bool clickLanded = false;
        // Set up before the window is shown, because showFromChooser() returns only once the
        // search has stopped. The click has to be made from within the events handled during that
        // call.
        DuringEvents clickOnTheList(
            [&] {
                if (window->lsvPlays->model()->rowCount() == 0)
                    return false;
                // Read before the click, so that the play selected afterwards is compared with
                // what the list showed at that moment.
                clickedText = rowText(*window, 0);
                clickLanded = clickRow(*window, 0);
                // Taken inside the event, while the search is still on the stack: the caption has
                // to change at the click and not only when the search returns.
                captionAfterClick = window->cmdStopStart->text();
                return true;
            },
            [&] { clickStop(*window); });
        window->showFromChooser();
        QVERIFY(clickOnTheList.done());
        QVERIFY(clickLanded);

        // Form_Load has returned: the click stopped the search.
        QCOMPARE(captionAfterClick, startCaption());
        QCOMPARE(window->cmdStopStart->text(), startCaption());
        QVERIFY(!window->search().isActive());
        const std::int32_t play = clickedText.toInt();
        QCOMPARE(window->SelectedPlay(), play);
        // A play just loaded stands at move 0, where each hole but the starting one holds a peg.
        QCOMPARE(holesOn(*window), everyHoleBut(window->search().recording().log[play].StartHole));
        if (showsStatistics) {
            QVERIFY(sequential);
            QVERIFY(QRegularExpression(textPattern("%1 tries", QStringLiteral(".*")))
                        .match(sequential->lblTries->text())
                        .hasMatch());
            QVERIFY(QRegularExpression(textPattern("%1 tries/sec", QStringLiteral(".*")))
                        .match(sequential->lblPerSec->text())
                        .hasMatch());
            QVERIFY(QRegularExpression(textPattern("%1 second(s)", QStringLiteral("\\d+")))
                        .match(sequential->lblTimeRun->text())
                        .hasMatch());
        }

        // With the caption "&Start" a click on the list leaves the search stopped.
        DuringEvents resumed(
            [&] {
                // Runs only if events are handled by a search that the click below has started
                // again. It would then stop that search so that the click can return, and done()
                // would tell of it.
                clickStop(*window);
                return true;
            },
            [] {});
        QVERIFY(clickRow(*window, 0));
        QVERIFY(!resumed.done());
        QCOMPARE(window->cmdStopStart->text(), startCaption());
        QCOMPARE(window->ShownMove(), 0);
    }

    // Between two hand-overs the window's thread handles the events posted to it, a screen
    // reader's questions among them: here the hand-overs never come again after the set-up,
    // and a chain of questions posted one at a time is answered while the search runs.
    void postedEventsAreHandledBetweenHandOvers_data() { windows_data(); }
    void postedEventsAreHandledBetweenHandOvers()
    {
        QFETCH(QString, name);
        using std::chrono::microseconds;
        const auto never = std::chrono::duration_cast<microseconds>(std::chrono::hours(24));
        ui::SolverOptions options;
        // The first four intervals are a day long and the last is zero: after the set-up no full
        // hand-over falls due, while posted events may be handled at each pump point.
        options.pace = {never, never, never, never, microseconds(0)};
        // A hang guard: should the questions not be answered, the search stops after so many
        // pump points.
        SearchDriver *search = nullptr;
        // The function below keeps references to looks and search. Both are declared before the
        // window so that they outlive it.
        int looks = 0;
        options.limitPumpBatch = [&](std::uint32_t batch) {
            // The window is built from the options, so search is still null until the line after
            // its making, and a call before then must not use it. The exact comparison makes the
            // request just once. The batch goes back unchanged: the function is used here only to
            // count.
            if (++looks == 20'000 && search)
                search->setStopRequested(true);
            return batch;
        };
        const auto window = makeWindow(name, options);
        search = &window->search();
        QuestionChain questions(*window, 200);
        // Only the first question is posted from outside. It waits in the queue until the window's
        // search first handles events.
        questions.ask();
        // Returns when the search has stopped, through the last question's click or through the
        // guard. The comparisons below tell which: 200 answers and fewer than 20,000 looks mean it
        // was the questions.
        window->showFromChooser();
        QCOMPARE(questions.answered, 200);
        QVERIFY(!window->offersStop());
        QVERIFY(!window->search().isActive());
        QVERIFY(looks < 20'000);
    }

    // A whole refresh, or several, handled between two parts of one (a handler that brings the
    // window up to date) ends the refresh in parts: its next part finds nothing left, and the
    // refresh after it runs through all its parts again. Were it started again from its first
    // part, the search under it would never get its turn back.
    void wholeRefreshesBetweenTwoPartsEndThem_data()
    {
        QTest::addColumn<QString>("name");
        QTest::addColumn<int>("wholeRefreshes");
        for (const QString &name : {QStringLiteral("frmMainS"), QStringLiteral("frmMainR")})
            for (const int whole : {1, 2, 3})
                QTest::newRow(qPrintable(QStringLiteral("%1, %2 whole").arg(name).arg(whole))) << name << whole;
    }
    void wholeRefreshesBetweenTwoPartsEndThem()
    {
        QFETCH(QString, name);
        QFETCH(int, wholeRefreshes);
        const auto window = makeWindow(name);
        // Parts of a refresh that runs to its end, with a bound that a refresh started again
        // and again would reach.
        const auto partsToTheEnd = [&] {
            int parts = 1;
            while (window->bringPartUpToDate() && parts < 1000)
                ++parts;
            return parts;
        };
        const int parts = partsToTheEnd();
        QVERIFY(parts > 2);
        QVERIFY(window->bringPartUpToDate());
        for (int n = 0; n < wholeRefreshes; ++n)
            window->bringUpToDate();
        QVERIFY(!window->bringPartUpToDate());
        QCOMPARE(partsToTheEnd(), parts);
    }

    // Stop and Start handled before the search has returned: the same search goes on,
    // with no second one started on top of it, and the next Stop stops it.
    void startBeforeTheSearchHasReturnedResumesIt_data() { windows_data(); }
    void startBeforeTheSearchHasReturnedResumesIt()
    {
        QFETCH(QString, name);
        const auto window = makeWindow(name);
        // Leaves a stopped search with at least one play, so that the click on the button further
        // down is a Start.
        QVERIFY(runUntil(*window, [&] { return window->search().recording().PlayCount() >= 1; }));

        bool startClickReturned = false;
        QString captionAfterStart;
        std::int32_t countAtStart = 0;
        DuringEvents stopAndStart(
            [&] {
                // The count taken here is the mark from which stopLater measures whether the
                // search has gone on.
                countAtStart = window->search().recording().PlayCount();
                QTest::mouseClick(window->cmdStopStart, Qt::LeftButton); // Stop
                QTest::mouseClick(window->cmdStopStart, Qt::LeftButton); // Start, at once
                // Reached only if the second click came back at once. Had it started another
                // search inside the running one, it would not return before that search was
                // stopped.
                startClickReturned = true;
                captionAfterStart = window->cmdStopStart->text();
                return true;
            },
            [&] { clickStop(*window); });
        // Starts as true so that the check at the end also fails if stopLater never gets to its
        // click.
        bool startStillRunningAtNextStop = true;
        DuringEvents stopLater(
            [&] {
                // Waits for two more plays, which shows that the search really went on after Stop
                // and Start. With 5 plays at the start it clicks Stop from the 7th on.
                if (!stopAndStart.done() || window->search().recording().PlayCount() < countAtStart + 2)
                    return false;
                startStillRunningAtNextStop = !startClickReturned;
                clickStop(*window);
                return true;
            },
            [&] { clickStop(*window); });
        // This call lasts for the whole search: both stopAndStart and stopLater run inside it, so
        // they had to be set up before.
        QTest::mouseClick(window->cmdStopStart, Qt::LeftButton); // Start
        QVERIFY(stopAndStart.done());
        QVERIFY(stopLater.done());

        QCOMPARE(captionAfterStart, stopCaption());
        QVERIFY(!startStillRunningAtNextStop);
        QCOMPARE(window->cmdStopStart->text(), startCaption());
        QVERIFY(!window->search().isActive());
        QVERIFY(window->search().recording().PlayCount() >= countAtStart + 2);
        // One row for each recorded play: the interruption has neither dropped a play from the
        // list nor entered one twice.
        QCOMPARE(window->lsvPlays->model()->rowCount(), window->search().recording().PlayCount());
    }
};

// Widgets need a QApplication, which this macro creates before it runs the tests.
QTEST_MAIN(SolverWindowTest)
#include "solverwindow_test.moc"
