#pragma once

// search
#include "text/formats.h"

// Qt
#include <QList>
#include <QRect>
#include <QString>

class QLabel;
class QPushButton;
class QWidget;

namespace vantrel::ui {

// A left-aligned label at its place, sized to its text from the start: the font's widths
// are not the ones the places were measured with.
QLabel *makeLabel(QWidget *parent, const char *name, const QString &text, QRect place);
// A button at its place; Enter presses it only where the window makes it the default.
QPushButton *makeButton(QWidget *parent, const char *name, const QString &text, QRect place);

// The grouping and decimal separators of the user's locale, for the engine's number texts.
NumberSeparators userNumberSeparators();

// Places a window so that it sits, frame and all, in the middle of the primary screen's
// available area.
void centreOnScreen(QWidget &window);

// Widens a window of fixed size, never narrows it, so that each label ends inside it; the
// widget that reaches past its right edge widens with it.
void widenToShow(QWidget &window, const QList<QLabel *> &labels, QWidget *reachingPastEdge);

} // namespace vantrel::ui
