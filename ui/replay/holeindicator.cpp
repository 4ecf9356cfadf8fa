// own
#include "holeindicator.h"
#include "texts.h"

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
    setAccessibleName(Texts::holeName(hole));
    // Each sits alone in its container, and is not grouped with the others either.
    setAutoExclusive(false);
    setFocusPolicy(Qt::NoFocus);
    setAttribute(Qt::WA_TransparentForMouseEvents);
}

namespace {

// share of a, the rest of b.
QColor blend(const QColor &a, const QColor &b, qreal share)
{
    return QColor::fromRgbF(static_cast<float>(a.redF() * share + b.redF() * (1 - share)),
                            static_cast<float>(a.greenF() * share + b.greenF() * (1 - share)),
                            static_cast<float>(a.blueF() * share + b.blueF() * (1 - share)));
}

} // namespace

void HoleIndicator::paintEvent(QPaintEvent *)
{
    // A peg is a filled disc, an empty hole a ring. A greyed hole (where the move shown
    // left from or landed) has a dashed ring in a tone halfway to the window's, so that it
    // shows without relying on colour alone: a greyed peg fills it up to the dashes, a
    // greyed empty hole stays open. The tone comes from the normal colours: the palette's
    // disabled ones are too pale to tell a greyed peg from a greyed hole at a glance.
    const QColor ink = palette().color(QPalette::Active, QPalette::WindowText);
    const QColor hole = palette().color(QPalette::Active, QPalette::Base);
    const QColor greyed = blend(ink, palette().color(QPalette::Active, QPalette::Window), 0.6);

    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);

    const qreal side = std::min(width(), height());
    const qreal penWidth = std::max<qreal>(1.0, side / 12.0);
    // The dashes are drawn broader, or they would fade into the window.
    QPen ring(isEnabled() ? ink : greyed, isEnabled() ? penWidth : 1.5 * penWidth);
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
        // A peg covers its ring; a greyed one reaches into the dashes.
        const qreal peg = isEnabled() ? radius + penWidth / 2.0 : radius - ring.widthF() / 2.0 + 0.5;
        painter.setPen(Qt::NoPen);
        painter.setBrush(isEnabled() ? ink : greyed);
        painter.drawEllipse(centre, peg, peg);
    }
}

} // namespace vantrel::ui
