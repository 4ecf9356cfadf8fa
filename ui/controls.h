#pragma once

// text
#include "text/formats.h"

// Qt
#include <QList>
#include <QRect>
#include <QSize>
#include <QString>

// Std
#include <functional>
#include <initializer_list>
#include <optional>

class QAction;
class QKeySequence;
class QLabel;
class QObject;
class QPushButton;
class QWidget;

namespace vantrel::ui {

// A left-aligned label at its place, sized to its text from the start: the font's widths
// are not the ones the places were measured with.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QRect place);
// Sizes a label to its text, keeping its top-left corner; a pixel wider than the font's
// widths, since glyphs placed and hinted at a scaled screen's own size end up to a fraction
// of a pixel further right, and the label would cut that off.
void fitToText(QLabel *label);
// A button at its place; Enter presses it only where the window makes it the default.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, QRect place);

// The grouping and decimal separators of the user's locale, for the engine's number texts.
NumberSeparators userNumberSeparators();

// Places a window so that it sits, frame and all, in the middle of the primary screen's
// available area.
void centreOnScreen(QWidget &window);

// Moves tool, a window of parentWidget()'s, beside that window, a layout's gap away: to the
// first of sides where it fits whole on the window's screen, its top on the screen. Where none
// fits it goes to the last side, pushed onto the screen (TakeLast), or stays where the window
// system puts it (LeaveIt). Nothing moves while either window lacks a screen.
enum class ToolSide { Below, Above, Right, Left };
enum class WhereNoneFits { TakeLast, LeaveIt };
void placeBeside(QWidget &tool, std::initializer_list<ToolSide> sides, WhereNoneFits otherwise);

// Shows a window of the user's asking in front, placed by place the first time it shows.
void showInFront(QWidget &window, bool &placed, const std::function<void()> &place);

// An action of window, owned by owner, whose key works anywhere in window, not only on the
// widget with the focus; the caller connects what it does.
QAction *addWindowAction(QWidget &window, QObject *owner, const QString &text, const char *name,
                         const QKeySequence &key);

// What a text keeps clear before the control beside it, and before the window's right edge
// (the indent the layout gives lblPerSec): a text that ran flush into either would read as
// cut off.
constexpr int TextMarginTwips = 30;
constexpr int EdgeMarginTwips = 120;

// Widens a window of fixed size, never narrows it, so that each label ends the edge margin
// inside it; the widget that reaches past its right edge widens with it.
void widenToShow(QWidget &window, const QList<QLabel *> &labels, QWidget *reachingPastEdge);

} // namespace vantrel::ui
