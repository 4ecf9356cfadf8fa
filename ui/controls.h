#pragma once

// Qt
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

} // namespace vantrel::ui
