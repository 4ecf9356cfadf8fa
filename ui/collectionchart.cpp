// own
#include "collectionchart.h"

// Qt
#include <QEvent>
#include <QLocale>
#include <QPainter>
#include <QPolygonF>
#include <QPen>

// Std
#include <algorithm>
#include <cmath>

namespace vantrel::ui {

namespace {

// "10" with the power as superscript digits: the same in every language.
QString powerOfTen(int power)
{
    static const QChar superscripts[10] = {QChar(0x2070), QChar(0x00B9), QChar(0x00B2), QChar(0x00B3), QChar(0x2074),
                                           QChar(0x2075), QChar(0x2076), QChar(0x2077), QChar(0x2078), QChar(0x2079)};
    QString text = QStringLiteral("10");
    for (const QChar digit : QString::number(power))
        text += superscripts[digit.digitValue()];
    return text;
}

// A step of 1, 2 or 5 times a power of ten, at least the rough step given.
double roundStep(double rough)
{
    const double power = std::pow(10.0, std::floor(std::log10(std::max(rough, 1.0))));
    for (const double factor : {1.0, 2.0, 5.0, 10.0})
        if (factor * power >= rough)
            return factor * power;
    return 10 * power;
}

} // namespace

CollectionChart::CollectionChart(QWidget *parent) : QWidget(parent)
{
    setObjectName(QStringLiteral("chtCollection"));
    setAccessibleName(tr("Distinct plays against plays made"));
    setSizePolicy(QSizePolicy::Expanding, QSizePolicy::Expanding);
}

void CollectionChart::setFound(QVector<QPointF> points)
{
    found_ = std::move(points);
    update();
}

void CollectionChart::setExpected(QVector<QPointF> points)
{
    expected_ = std::move(points);
    update();
}

void CollectionChart::setRange(double maxPlays, double allPlays)
{
    maxPlays_ = std::max(maxPlays, 10.0);
    allPlays_ = std::max(allPlays, 1.0);
    update();
}

QSize CollectionChart::sizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 60, metrics.height() * 18};
}

QSize CollectionChart::minimumSizeHint() const
{
    const QFontMetrics metrics(font());
    return {metrics.averageCharWidth() * 40, metrics.height() * 12};
}

void CollectionChart::changeEvent(QEvent *event)
{
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange)
        update();
    QWidget::changeEvent(event);
}

void CollectionChart::paintEvent(QPaintEvent *)
{
    QPainter painter(this);
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    const QLocale locale;
    const int line = metrics.height();
    const int gap = metrics.averageCharWidth();

    const double yStep = roundStep(allPlays_ / 5);
    const QString widest = locale.toString(static_cast<qlonglong>(std::floor(allPlays_ / yStep) * yStep));
    const QRect plot = rect().adjusted(metrics.horizontalAdvance(widest) + 2 * gap, line * 2, -2 * gap, -line * 3);
    if (plot.width() < 10 || plot.height() < 10)
        return;
    const double decades = std::log10(maxPlays_);
    const auto xOf = [&](double plays) {
        return plot.left() + std::log10(std::max(plays, 1.0)) / decades * plot.width();
    };
    const auto yOf = [&](double found) { return plot.bottom() - found / allPlays_ * plot.height(); };

    const QColor ink = palette().color(QPalette::Text);
    QColor grid = palette().color(QPalette::Mid);
    painter.fillRect(plot, palette().color(QPalette::Base));

    // The decades of plays made, labelled as far as there is room.
    painter.setPen(QPen(grid, 0));
    const int labelWidth = metrics.horizontalAdvance(powerOfTen(88)) + gap;
    const int every = std::max(1, static_cast<int>(std::ceil(labelWidth / (plot.width() / decades))));
    for (int power = 0; power <= static_cast<int>(std::floor(decades)); ++power) {
        const double x = xOf(std::pow(10.0, power));
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(x, plot.top()), QPointF(x, plot.bottom()));
        if (power % every != 0)
            continue;
        painter.setPen(ink);
        const QString text = powerOfTen(power);
        const int width = metrics.horizontalAdvance(text);
        painter.drawText(QPointF(std::clamp(x - width / 2.0, 0.0, static_cast<double>(this->width() - width)),
                                 plot.bottom() + line),
                         text);
    }
    // The distinct plays, in the user's digits.
    for (double found = 0; found <= allPlays_ + 0.5; found += yStep) {
        const double y = yOf(found);
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        painter.setPen(ink);
        const QString text = locale.toString(static_cast<qlonglong>(found));
        painter.drawText(QPointF(plot.left() - gap - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.0), text);
    }
    // Every distinct play: the line the curves rise to.
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    painter.drawLine(QPointF(plot.left(), plot.top()), QPointF(plot.right(), plot.top()));
    painter.setPen(QPen(ink, 1));
    painter.drawRect(plot);

    // A curve at the screen's resolution: of the points that fall in one column of pixels only
    // the last is kept (the curves only rise), so a run of thousands of points draws as fast as
    // a few hundred.
    const auto curve = [&](const QVector<QPointF> &points) {
        QPolygonF polygon;
        polygon.reserve(std::min<qsizetype>(points.size(), plot.width() + 2));
        for (const QPointF &point : points) {
            const QPointF at(xOf(point.x()), yOf(point.y()));
            if (polygon.size() > 1 && std::floor(at.x()) == std::floor(polygon.last().x()))
                polygon.last() = at;
            else
                polygon.append(at);
        }
        return polygon;
    };
    painter.save();
    painter.setClipRect(plot);
    painter.setBrush(Qt::NoBrush);
    const qreal width = std::max<qreal>(1.5, line / 8.0);
    const QPen expectedPen(ink, width, Qt::DashLine, Qt::FlatCap);
    const QPen foundPen(palette().color(QPalette::Highlight), 1.6 * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    painter.setPen(expectedPen);
    painter.drawPolyline(curve(expected_));
    painter.setPen(foundPen);
    painter.drawPolyline(curve(found_));
    painter.restore();

    // The titles, and the legend in the plot's empty upper left: the curves stay low until
    // far to the right.
    painter.setPen(ink);
    painter.drawText(QPointF(plot.left() - gap - metrics.horizontalAdvance(widest), line), tr("Distinct plays"));
    const QString across = tr("Plays made");
    painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(across) / 2.0, plot.bottom() + 2.3 * line),
                     across);
    const double sample = 3 * gap;
    const auto legend = [&](int row, const QPen &pen, const QString &text) {
        const double y = plot.top() + (row + 1.0) * line;
        painter.setPen(pen);
        painter.drawLine(QPointF(plot.left() + gap, y), QPointF(plot.left() + gap + sample, y));
        painter.setPen(ink);
        painter.drawText(QPointF(plot.left() + 2 * gap + sample, y + metrics.ascent() / 2.5), text);
    };
    //: The curve of the distinct plays the search has found.
    legend(0, foundPen, tr("Found"));
    //: The curve the chances of the plays predict.
    legend(1, expectedPen, tr("Expected"));
}

} // namespace vantrel::ui
