#pragma once

// Qt
#include <QPointF>
#include <QVector>
#include <QWidget>

namespace vantrel::ui {

// Distinct plays found against plays made, the plays made on a logarithmic scale: the curve
// the search has drawn so far, solid, and the one the plays' chances predict, dashed, up to
// the line of every distinct play. Drawn with QPainter: two curves and two axes need no
// chart library.
class CollectionChart : public QWidget {
    Q_OBJECT
public:
    explicit CollectionChart(QWidget *parent = nullptr);

    // Points as (plays made, distinct plays), in order of plays made; plays made from 1.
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
    QVector<QPointF> found_;
    QVector<QPointF> expected_;
    double maxPlays_ = 10;
    double allPlays_ = 1;
};

} // namespace vantrel::ui
