// own
#include "controls.h"
#include "twips.h"

// Qt
#include <QStyle>
#include <QGuiApplication>
#include <QLabel>
#include <QLocale>
#include <QPushButton>
#include <QScreen>

// Std
#include <algorithm>

namespace vantrel::ui {

// Makes the labels and buttons that forms use, and sizes or places windows. The functions keep no
// state: a control belongs to the parent passed in, and the caller's own flag remembers whether
// its window was placed. Labels need their final text and size before widenToShow, which measures
// them as they stand.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QRect place)
{
    auto *label = new QLabel(text, parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setGeometry(place);
    label->setAlignment(Qt::AlignLeft | Qt::AlignTop);
    // An empty label keeps the whole of place; fitting it would shrink it to next to nothing.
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
    button->setAutoDefault(false);
    button->setDefault(false);
    return button;
}

NumberSeparators userNumberSeparators()
{
    // QLocale() is the user's locale unless a default was set.
    const QLocale locale;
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
    // QRect::right() is the last pixel inside, hence the + 1: a label at 100, 50 wide, has right()
    // 149 and needs 150 plus the margin.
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
        // Set before place runs, so that a nested call does not place the window again.
        placed = true;
        place();
    }
    window.show();
    window.raise();
    window.activateWindow();
}

std::optional<ToolPlacement> toolPlacement(QWidget &tool)
{
    const QWidget *window = tool.parentWidget();
    const QScreen *screen = window ? window->screen() : nullptr;
    if (!window || !screen)
        return std::nullopt;
    tool.adjustSize();
    // The size is the larger of frame and hint in each direction. A style may answer -1 for the
    // spacing, which then counts as no gap.
    return ToolPlacement{window->frameGeometry(), screen->availableGeometry(),
                         tool.frameGeometry().size().expandedTo(tool.sizeHint()),
                         std::max(tool.style()->pixelMetric(QStyle::PM_LayoutHorizontalSpacing), 0)};
}

} // namespace vantrel::ui
