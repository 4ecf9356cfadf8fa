// own
#include "fonts.h"

// Qt
#include <QStringList>

namespace vantrel::ui {

// Builds fonts from lists of families that Qt tries in order; the style hint steers its choice
// when none of them is installed.
QFont sansFont(qreal pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("MS Sans Serif"), QStringLiteral("Microsoft Sans Serif"),
                      QStringLiteral("Liberation Sans"), QStringLiteral("DejaVu Sans"), QStringLiteral("Sans Serif")});
    font.setStyleHint(QFont::SansSerif);
    // Takes fractions, so a size such as the chooser's 13.8 is not rounded here; it must be above
    // zero.
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

QFont fixedFont(qreal pointSize)
{
    QFont font;
    font.setFamilies({QStringLiteral("Courier New"), QStringLiteral("Liberation Mono"),
                      QStringLiteral("DejaVu Sans Mono"), QStringLiteral("Monospace")});
    font.setStyleHint(QFont::TypeWriter);
    font.setFixedPitch(true);
    font.setPointSizeF(pointSize);
    return font;
}

} // namespace vantrel::ui
