#pragma once

// Qt
#include <QFont>

namespace vantrel::ui {

// The families the windows ask for, with close stand-ins where they are missing.
QFont sansFont(qreal pointSize, bool bold = false);
QFont fixedFont(qreal pointSize);

} // namespace vantrel::ui
