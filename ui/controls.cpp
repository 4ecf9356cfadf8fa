// own
#include "controls.h"
#include "twips.h"

// Qt
#include <QAction>
#include <QStyle>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

// Std
#include <algorithm>

namespace vantrel::ui {

// Builds labels, buttons and actions, and sizes and places windows, for the window classes to
// share. Nothing is remembered here between calls: showInFront keeps its first-time flag in the
// caller's variable, and the other functions work from the widgets' current geometry. So order
// matters to the caller: widenToShow reads where the labels end, and gives the right width once
// fitToText has sized them to their present texts. makeLabel does that fitting itself when it is
// given a text.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // Without a text the label keeps the size of place; whoever sets a text later calls fitToText
    // then.
    if (!text.isEmpty())
        fitToText(label);
    return label;
}

void fitToText(QLabel *label)
{
    label->adjustSize();
    label->resize(label->width() + 1, label->height());
}

QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *button = new QPushButton(text, parent);
    button->setObjectName(QString::fromLatin1(name));
    button->setGeometry(place);
    // Inside a QDialog a push button starts out auto-default, and Enter would press it whenever it
    // had the focus. makeChooserButton turns this back on for its own buttons.
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

NumberSeparators userNumberSeparators()
{
    // QLocale() is the user's locale unless a default was set.
    const QLocale locale;
    // The texts are UTF-8, so a separator such as a no-break space takes more than one byte.
    return {locale.groupSeparator().toStdString(), locale.decimalPoint().toStdString()};
}

void centreOnScreen(QWidget &window)
{
    if (const QScreen *screen = QGuiApplication::primaryScreen()) {
        QRect frame(QPoint(), window.size());
        frame.moveCenter(screen->availableGeometry().center());
        window.setGeometry(frame); // the client area, which move() would not place
    }
}

void widenToShow(QWidget &window, const QList<QLabel *> &labels, QWidget *reachingPastEdge)
{
    int width = window.width();
    // QRect's right() is the last pixel inside: a label at x 100, 50 wide, has right() 149 and
    // ends at 150, hence the + 1. Labels without a text ask for no room.
    for (const QLabel *label : labels)
        if (!label->text().isEmpty())
            width = std::max(width, label->geometry().right() + 1 + px(EdgeMarginTwips));
    const int extra = width - window.width();
    if (extra <= 0)
        return;
    window.setFixedSize(width, window.height());
    if (reachingPastEdge)
        reachingPastEdge->resize(reachingPastEdge->width() + extra, reachingPastEdge->height());
}

void showInFront(QWidget &window, bool &placed, const std::function<void()> &place)
{
    if (!placed) {
        // Set before the call, so that a showInFront reached from within place does not place the
        // window again.
        placed = true;
        place();
    }
    window.show();
    window.raise();
    window.activateWindow();
}

QAction *addWindowAction(QWidget &window, QObject *owner, const QString &text, const char *name,
                         const QKeySequence &key)
{
    auto *action = new QAction(text, owner);
    action->setObjectName(QString::fromLatin1(name));
    action->setShortcut(key);
    action->setShortcutContext(Qt::WindowShortcut);
    // The owner just governs the action's lifetime; its key is matched through the widgets it was
    // added to, so without this line the shortcut would not fire.
    window.addAction(action);
    return action;
}

void placeBeside(QWidget &tool, std::initializer_list<ToolSide> sides, WhereNoneFits otherwise)
{
    const QWidget *window = tool.parentWidget();
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!window || !screen || sides.size() == 0)
        return;
    tool.adjustSize();
    const QRect frame = window->frameGeometry();
    const QRect available = screen->availableGeometry();
    const QSize size = tool.frameGeometry().size().expandedTo(tool.sizeHint());
    // A style may answer -1, leaving the spacing to be worked out per widget; that counts as no
    // gap.
    const int gap = std::max(tool.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing), 0);
    const auto corner = [&](ToolSide side) {
        switch (side) {
        case ToolSide::Below:
            // With a frame from y 100, 400 high, bottom() is 499; a gap of 6 puts the tool at 500
            // + 6 = 506.
            return QPoint(frame.left(), frame.bottom() + 1 + gap);
        case ToolSide::Above:
            return QPoint(frame.left(), frame.top() - gap - size.height());
        case ToolSide::Right:
            return QPoint(frame.right() + 1 + gap, frame.top());
        case ToolSide::Left:
            break;
        }
        return QPoint(frame.left() - size.width() - gap, frame.top());
    };
    // Whether it fits across the side it is on; along it, it is pushed onto the screen below.
    const auto fits = [&](ToolSide side, QPoint at) {
        switch (side) {
        case ToolSide::Below:
            return at.y() + size.height() <= available.bottom() + 1;
        case ToolSide::Above:
            return at.y() >= available.top();
        case ToolSide::Right:
            return at.x() + size.width() <= available.right() + 1;
        case ToolSide::Left:
            break;
        }
        return at.x() >= available.left();
    };
    std::optional<QPoint> place;
    for (const ToolSide side : sides)
        if (const QPoint at = corner(side); fits(side, at)) {
            place = at;
            break;
        }
    if (!place) {
        if (otherwise == WhereNoneFits::LeaveIt)
            return;
        // There is a last side to take, since an empty list returned at the top.
        place = corner(*(sides.end() - 1));
    }
    QPoint at = *place;
    if (at.x() + size.width() > available.right() + 1)
        at.setX(std::max(available.left(), available.right() + 1 - size.width()));
    // On a screen ending at y 1040 a tool 300 high can start at 740 at the lowest, so 900 becomes
    // 740. For a tool taller than the screen the inner max raises the upper limit to the top,
    // which keeps clamp's limits in order and the title bar in view.
    at.setY(std::clamp(at.y(), available.top(), std::max(available.top(), available.bottom() + 1 - size.height())));
    tool.move(at);
}

} // namespace vantrel::ui
