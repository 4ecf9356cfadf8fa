// own
#include "holeindicator.h"

// Qt
#include <QPainter>
#include <QPen>

// Std
#include <algorithm>
#include <numbers>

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

void HoleIndicator::paintEvent(QPaintEvent *)
{
    // An empty hole is a ring, a peg a filled disc; a greyed hole takes the palette's
    // disabled colours and a dashed ring, so it shows without relying on colour alone.
    const QPalette::ColorGroup group = isEnabled() ? QPalette::Active : QPalette::Disabled;
    const QColor ink = palette().color(group, QPalette::WindowText);
    const QColor hole = palette().color(group, QPalette::Base);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal side = std::min(width(), height());
    const qreal penWidth = std::max<qreal>(1.0, side / 12.0);
    // The dashes are drawn broader, or their paler colour would fade into the window.
    QPen ring(ink, isEnabled() ? penWidth : 1.5 * penWidth);
    // The ring's outer edge stays a pixel inside the widget.
    const qreal radius = side / 2.0 - 1.0 - ring.widthF() / 2.0;
    const QPointF centre = QRectF(rect()).center();
    if (!isEnabled()) {
        // Eight even dashes, whatever the size; the pattern counts in pen widths.
        const qreal period = 2.0 * std::numbers::pi * radius / 8.0 / ring.widthF();
        ring.setCapStyle(Qt::FlatCap);
        ring.setDashPattern({0.6 * period, 0.4 * period});
    }

    painter.setPen(ring);
    painter.setBrush(hole);
    painter.drawEllipse(centre, radius, radius);

    if (isChecked()) {
        // A peg covers its ring; a greyed one leaves a gap inside the dashes.
        const qreal peg = isEnabled() ? radius + penWidth / 2.0 : radius - 1.5 * penWidth;
        painter.setPen(Qt::NoPen);
        painter.setBrush(ink);
        painter.drawEllipse(centre, peg, peg);
    }
}

} // namespace vantrel::ui
