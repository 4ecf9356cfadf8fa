#pragma once

// Qt
#include <QPen>
#include <QPixmap>
#include <QPointF>
#include <QPolygonF>
#include <QVector>
#include <QWidget>

// Std
#include <algorithm>
#include <cmath>

namespace vantrel::ui {

// The distinct plays still missing against plays made, both on a logarithmic scale, so that the
// end of a run, when a few hundred plays or a last one are missing, still moves: the curve the
// search has drawn so far, solid, and the one the plays' chances predict, dashed and drawn over
// it, so that both show where they lie on each other. Drawn with QPainter: two curves and two
// axes need no chart library.
class CollectionChart : public QWidget {
    Q_OBJECT
public:
    explicit CollectionChart(QWidget *parent = nullptr);

    // Points as (plays made, distinct plays found), in order of plays made; plays made from 1.
    // The chart draws the plays there are less those found.
    void setFound(QVector<QPointF> points);
    void setExpected(QVector<QPointF> points);
    // The plays made at the right end, and the distinct plays there are at the top.
    void setRange(double maxPlays, double allPlays);

    double maxPlays() const { return maxPlays_; }
    const QVector<QPointF> &found() const { return found_; }
    const QVector<QPointF> &expected() const { return expected_; }

    QSize sizeHint() const override;
    QSize minimumSizeHint() const override;

protected:
    void paintEvent(QPaintEvent *event) override;
    void changeEvent(QEvent *event) override;

private:
    // Where the chart's parts go at its size and range, and the curves' pens.
    struct Frame {
        int line = 0;
        int gap = 0;
        QString widest;
        QRect plot;
        double decades = 1;
        // Of plays still missing, one more than the count: none missing at the bottom.
        double yDecades = 1;
        QPen expectedPen;
        QPen foundPen;
        double xOf(double plays) const { return plot.left() + std::log10(std::max(plays, 1.0)) / decades * plot.width(); }
        double yOfMissing(double missing) const
        {
            return plot.bottom() - std::log10(std::max(missing, 0.0) + 1) / yDecades * plot.height();
        }
        double yOf(double found, double allPlays) const { return yOfMissing(allPlays - found); }
    };
    Frame frame() const;
    QPolygonF curve(const Frame &frame, const QVector<QPointF> &points) const;
    // The axes, their labels and the legend.
    void paintUnder(QPainter &painter, const Frame &frame) const;

    QVector<QPointF> found_;
    QVector<QPointF> expected_;
    double maxPlays_ = 10;
    double allPlays_ = 1;
    // The chart but the end of the curve found: the points of it drawn there, and the last of them.
    QPixmap cache_;
    bool cacheValid_ = false;
    qsizetype settledPoints_ = 0;
    QPointF lastSettled_;
};

} // namespace vantrel::ui
