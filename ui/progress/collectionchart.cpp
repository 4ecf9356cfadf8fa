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
    cacheValid_ = false;
    update();
}

void CollectionChart::setRange(double maxPlays, double allPlays)
{
    maxPlays_ = std::max(maxPlays, 10.0);
    allPlays_ = std::max(allPlays, 1.0);
    cacheValid_ = false;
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
    if (event->type() == QEvent::FontChange || event->type() == QEvent::PaletteChange ||
        event->type() == QEvent::LanguageChange || event->type() == QEvent::LocaleChange) {
        cacheValid_ = false;
        update();
    }
    QWidget::changeEvent(event);
}

CollectionChart::Frame CollectionChart::frame() const
{
    Frame f;
    const QFontMetrics metrics(font());
    const QLocale locale;
    f.line = metrics.height();
    f.gap = metrics.averageCharWidth();
    f.yDecades = std::max(1.0, std::ceil(std::log10(allPlays_ + 1)));
    f.widest = locale.toString(static_cast<qlonglong>(std::pow(10.0, f.yDecades)));
    f.plot = rect().adjusted(metrics.horizontalAdvance(f.widest) + 2 * f.gap, f.line * 2, -2 * f.gap, -f.line * 3);
    f.decades = std::log10(maxPlays_);
    const qreal width = std::max<qreal>(1.5, f.line / 8.0);
    const QColor ink = palette().color(QPalette::Text);
    f.expectedPen = QPen(ink, width, Qt::DashLine, Qt::FlatCap);
    f.foundPen = QPen(palette().color(QPalette::Highlight), 1.6 * width, Qt::SolidLine, Qt::RoundCap, Qt::RoundJoin);
    return f;
}

QPolygonF CollectionChart::curve(const Frame &f, const QVector<QPointF> &points) const
{
    // A curve at the screen's resolution: of the points that fall in one column of pixels only
    // the last is kept (the curves only fall), so a run of thousands of points draws as fast as
    // a few hundred.
    QPolygonF polygon;
    polygon.reserve(std::min<qsizetype>(points.size(), f.plot.width() + 2));
    for (const QPointF &point : points) {
        const QPointF at(f.xOf(point.x()), f.yOf(point.y(), allPlays_));
        if (polygon.size() > 1 && std::floor(at.x()) == std::floor(polygon.last().x()))
            polygon.last() = at;
        else
            polygon.append(at);
    }
    return polygon;
}

void CollectionChart::paintEvent(QPaintEvent *)
{
    const Frame f = frame();
    if (f.plot.width() < 10 || f.plot.height() < 10)
        return;
    // A thick smooth curve costs the painter far more than its few hundred points suggest, and
    // the curve found only grows at its end: a new point goes to the column of its last one or
    // to the right of it, so every point but the last stays where it is. Those are drawn once
    // into a pixmap, with all that changes only with the range, the expected curve, the size and
    // the look; only the curve's end is drawn at each refresh.
    const QPolygonF found = curve(f, found_);
    const qsizetype settled = std::max<qsizetype>(found.size() - 1, 0);
    const qreal ratio = devicePixelRatioF();
    const bool sameStart = settledPoints_ == 0 ||
                           (settledPoints_ <= settled && found[settledPoints_ - 1] == lastSettled_);
    if (!cacheValid_ || !sameStart || cache_.size() != size() * ratio || cache_.devicePixelRatio() != ratio) {
        cache_ = QPixmap(size() * ratio);
        cache_.setDevicePixelRatio(ratio);
        cache_.fill(palette().color(backgroundRole()));
        QPainter painter(&cache_);
        paintUnder(painter, f);
        settledPoints_ = 0;
        cacheValid_ = true;
    }
    const auto drawFound = [&](QPainter &painter, qsizetype from, qsizetype to) {
        if (to - from < 2)
            return;
        painter.setRenderHint(QPainter::Antialiasing);
        painter.setClipRect(f.plot);
        painter.setBrush(Qt::NoBrush);
        painter.setPen(f.foundPen);
        painter.drawPolyline(found.constData() + from, static_cast<int>(to - from));
    };
    if (settled > settledPoints_) {
        QPainter painter(&cache_);
        drawFound(painter, std::max<qsizetype>(settledPoints_ - 1, 0), settled);
        settledPoints_ = settled;
        lastSettled_ = found[settled - 1];
    }
    QPainter painter(this);
    painter.drawPixmap(0, 0, cache_);
    drawFound(painter, std::max<qsizetype>(settled - 1, 0), found.size());
    // Over the curve found: where the search goes as the chances say, the dashes lie on it.
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setClipRect(f.plot);
    painter.setBrush(Qt::NoBrush);
    painter.setPen(f.expectedPen);
    painter.drawPolyline(curve(f, expected_));
}

void CollectionChart::paintUnder(QPainter &painter, const Frame &f) const
{
    painter.setRenderHint(QPainter::Antialiasing);
    const QFontMetrics metrics(font());
    painter.setFont(font());
    const QLocale locale;
    const int line = f.line;
    const int gap = f.gap;
    const QRect plot = f.plot;
    const double decades = f.decades;
    const auto xOf = [&](double plays) { return f.xOf(plays); };
    const auto yOf = [&](double found) { return f.yOf(found, allPlays_); };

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
    // The plays still missing, by decades in the user's digits, with none at the bottom.
    const int yEvery = std::max(1, static_cast<int>(std::ceil(1.2 * line / (plot.height() / f.yDecades))));
    for (int power = 0; power <= static_cast<int>(f.yDecades); ++power) {
        const double missing = power == 0 ? 0 : std::pow(10.0, power);
        const double y = f.yOfMissing(missing);
        painter.setPen(QPen(grid, 0));
        painter.drawLine(QPointF(plot.left(), y), QPointF(plot.right(), y));
        if (power % yEvery != 0)
            continue;
        painter.setPen(ink);
        const QString text = locale.toString(static_cast<qlonglong>(missing));
        painter.drawText(QPointF(plot.left() - gap - metrics.horizontalAdvance(text), y + metrics.ascent() / 2.0), text);
    }
    // Every distinct play missing: the line the curves fall from.
    painter.setPen(QPen(ink, 1, Qt::DotLine));
    painter.drawLine(QPointF(plot.left(), yOf(0)), QPointF(plot.right(), yOf(0)));
    painter.setPen(QPen(ink, 1));
    painter.drawRect(plot);

    // The titles, and the legend in the plot's empty lower left: the curves stay high until
    // far to the right.
    painter.setPen(ink);
    //: The vertical axis of the chart: the distinct plays not found yet.
    painter.drawText(QPointF(plot.left() - gap - metrics.horizontalAdvance(f.widest), line), tr("Distinct plays missing"));
    const QString across = tr("Plays made");
    painter.drawText(QPointF(plot.center().x() - metrics.horizontalAdvance(across) / 2.0, plot.bottom() + 2.3 * line),
                     across);
    const double sample = 3 * gap;
    const auto legend = [&](int row, const QPen &pen, const QString &text) {
        const double y = plot.bottom() - (2.0 - row) * line;
        painter.setPen(pen);
        painter.drawLine(QPointF(plot.left() + gap, y), QPointF(plot.left() + gap + sample, y));
        painter.setPen(ink);
        painter.drawText(QPointF(plot.left() + 2 * gap + sample, y + metrics.ascent() / 2.5), text);
    };
    //: The curve of the distinct plays the search has found.
    legend(0, f.foundPen, tr("Found"));
    //: The curve the chances of the plays predict.
    legend(1, f.expectedPen, tr("Expected"));
}

} // namespace vantrel::ui
