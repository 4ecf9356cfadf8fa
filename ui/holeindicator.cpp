// own
#include "holeindicator.h"

namespace vantrel::ui {

HoleIndicator::HoleIndicator(int hole, QWidget *parent) : QRadioButton(parent), hole_(hole)
{
    setObjectName(QStringLiteral("optPyramid(%1)").arg(hole));
    setAccessibleName(QStringLiteral("Hole %1").arg(hole));
    // Each sits alone in its container, and is not grouped with the others either.
    setAutoExclusive(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

} // namespace vantrel::ui
