// own
#include "frmprogress.h"
#include "collectionchart.h"
#include "controls.h"
#include "programend.h"

// text
#include "text/formats.h"

// Qt
#include <QAction>
#include <QFormLayout>
#include <QGridLayout>
#include <QHBoxLayout>
#include <QLabel>
#include <QProgressBar>
#include <QScreen>
#include <QStyle>
#include <QVBoxLayout>

// Std
#include <algorithm>
#include <cmath>

namespace vantrel::ui {

namespace {

QString count(std::uint64_t n) { return QString::fromStdString(CensusCountText(n, userNumberSeparators())); }

QProgressBar *makeBar(QWidget *parent, const char *name, const QString &accessibleName)
{
    auto *bar = new QProgressBar(parent);
    bar->setObjectName(QString::fromLatin1(name));
    bar->setAccessibleName(accessibleName);
    bar->setTextVisible(false);
    bar->setRange(0, 1);
    bar->setValue(0);
    return bar;
}

// The caption a value label is read out with, before its value.
const char *const CaptionProperty = "vantrelCaption";

// A value's new text, in the room its label has while the text fits there: the values change at
// every refresh, and a label's new text lays the whole window out again unless its size is fixed.
// A text that needs more room frees the label for the layout, and the next one holds it again.
// A screen reader hears the value with its caption, "Plays made: 1,234".
void setValueText(QLabel *label, const QString &text)
{
    if (label->text() == text)
        return;
    const QString caption = label->property(CaptionProperty).toString();
    label->setAccessibleName(caption.isEmpty() ? text : text.isEmpty() ? caption : caption + QLatin1Char(' ') + text);
    const bool held = label->minimumSize() == label->maximumSize();
    if (!held && label->isVisible())
        label->setFixedSize(label->size());
    label->setText(text);
    // One line of plain text: its advance tells whether it fits, far sooner than a size hint.
    if (label->minimumSize() == label->maximumSize() &&
        label->fontMetrics().horizontalAdvance(text) > label->contentsRect().width() - 2 * label->margin()) {
        label->setMinimumSize(0, 0);
        label->setMaximumSize(QWIDGETSIZE_MAX, QWIDGETSIZE_MAX);
    }
}

// A figure the keyboard reaches, so that a screen reader's user can go from one to the next.
QLabel *makeValue(QWidget *parent, const char *name)
{
    auto *label = new QLabel(parent);
    label->setObjectName(QString::fromLatin1(name));
    label->setTextInteractionFlags(Qt::TextSelectableByMouse | Qt::TextSelectableByKeyboard);
    label->setFocusPolicy(Qt::TabFocus);
    return label;
}

void setCaption(QLabel *value, const QString &caption)
{
    value->setProperty(CaptionProperty, caption);
    value->setAccessibleName(value->text().isEmpty() ? caption : caption + QLatin1Char(' ') + value->text());
}

} // namespace

frmProgress::frmProgress(const RandomSearch &search, QWidget *window)
    : QDialog(window, Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint | Qt::WindowCloseButtonHint),
      progress_(search)
{
    setObjectName(QStringLiteral("frmProgress"));
    setWindowTitle(tr("Collection Progress"));
    setModal(false);

    //: Found of possible: the plays that leave one peg.
    const QString one = tr("1 left");
    const QString two = tr("2 left");
    const QString three = tr("3 left");
    const QString four = tr("4 or more left");
    //: Found of possible: every distinct play.
    const QString all = tr("All");
    barOneLeft = makeBar(this, "barOneLeft", one);
    barTwoLeft = makeBar(this, "barTwoLeft", two);
    barThreeLeft = makeBar(this, "barThreeLeft", three);
    barFourOrMoreLeft = makeBar(this, "barFourOrMoreLeft", four);
    barAll = makeBar(this, "barAll", all);
    lblOneLeft = makeValue(this, "lblOneLeft");
    lblTwoLeft = makeValue(this, "lblTwoLeft");
    lblThreeLeft = makeValue(this, "lblThreeLeft");
    lblFourOrMoreLeft = makeValue(this, "lblFourOrMoreLeft");
    lblAll = makeValue(this, "lblAll");

    auto *bands = new QGridLayout;
    //: Above the bars: how many distinct plays are found of those there are.
    auto *heading = new QLabel(tr("Distinct plays found of those there are"), this);
    bands->addWidget(heading, 0, 0, 1, 3);
    const QList<std::tuple<QString, QProgressBar *, QLabel *>> rows{{one, barOneLeft, lblOneLeft},
                                                                    {two, barTwoLeft, lblTwoLeft},
                                                                    {three, barThreeLeft, lblThreeLeft},
                                                                    {four, barFourOrMoreLeft, lblFourOrMoreLeft},
                                                                    {all, barAll, lblAll}};
    for (int row = 0; row < rows.size(); ++row) {
        const auto &[name, bar, value] = rows[row];
        auto *label = new QLabel(name, this);
        label->setBuddy(bar);
        bands->addWidget(label, row + 1, 0);
        bands->addWidget(bar, row + 1, 1);
        bands->addWidget(value, row + 1, 2);
        setCaption(value, name);
    }
    bands->setColumnStretch(1, 1);
    bands->setColumnMinimumWidth(1, fontMetrics().averageCharWidth() * 16);

    lblPlaysMade = makeValue(this, "lblPlaysMade");
    lblRate = makeValue(this, "lblRate");
    lblToGo = makeValue(this, "lblToGo");
    lblTimeLeft = makeValue(this, "lblTimeLeft");
    lblLikely = makeValue(this, "lblLikely");
    auto *numbers = new QFormLayout;
    //: Every play made, the duplicates too.
    numbers->addRow(tr("Plays made:"), lblPlaysMade);
    numbers->addRow(tr("Plays per second:"), lblRate);
    //: The plays expected to be made until every distinct play is found.
    numbers->addRow(tr("Plays still expected:"), lblToGo);
    //: The time those plays take at the current rate.
    numbers->addRow(tr("Time to complete:"), lblTimeLeft);
    //: The times within which the collection is complete with chances 1 in 10 and 9 in 10.
    numbers->addRow(tr("Likely time left:"), lblLikely);
    for (QLabel *value : {lblPlaysMade, lblRate, lblToGo, lblTimeLeft, lblLikely})
        setCaption(value, qobject_cast<QLabel *>(numbers->labelForField(value))->text());

    lblStatus = makeValue(this, "lblStatus");
    lblStatus->setWordWrap(true);

    auto *left = new QVBoxLayout;
    left->addLayout(bands);
    left->addSpacing(fontMetrics().height() / 2);
    left->addLayout(numbers);
    left->addWidget(lblStatus);
    left->addStretch(1);

    chart = new CollectionChart(this);
    chart->setFocusPolicy(Qt::TabFocus);
    auto *layout = new QHBoxLayout(this);
    layout->addLayout(left, 0);
    layout->addWidget(chart, 1);

    open_ = addWindowAction(*window, this, tr("Collection &Progress…"), "actCollectionProgress",
                            QKeySequence(Qt::CTRL | Qt::Key_P));
    connect(open_, &QAction::triggered, this, &frmProgress::open);

    refreshTimer_.setInterval(250);
    connect(&refreshTimer_, &QTimer::timeout, this, &frmProgress::refresh);
    countTimer_.setInterval(0);
    connect(&countTimer_, &QTimer::timeout, this, [this] {
        // The program's end leaves the rest uncounted.
        if (!programEnding() && !progress_.countNewPlays())
            return;
        countTimer_.stop();
        // Counted up in turns of their own, the plays may have waited for an estimate: it
        // comes now rather than at a refresh, which finds new plays to count again.
        if (progress_.estimateDue())
            refresh();
    });
    showFigures(figures_);
}

frmProgress::~frmProgress() = default;

void frmProgress::open()
{
    if (programEnding())
        return;
    refresh();
    showInFront(*this, placed_, [this] { placeBesideWindow(); });
}

void frmProgress::showEvent(QShowEvent *event)
{
    refreshTimer_.start();
    QDialog::showEvent(event);
}

void frmProgress::hideEvent(QHideEvent *event)
{
    refreshTimer_.stop();
    countTimer_.stop();
    QDialog::hideEvent(event);
}

void frmProgress::refresh()
{
    if (programEnding())
        return;
    const CollectionFigures figures = progress_.refresh();
    if (progress_.countingLeft())
        countTimer_.start();
    showFigures(figures);
    if (progress_.hasChances())
        updateChart();
}

void frmProgress::updateChart()
{
    if (progress_.extendExpected()) {
        QVector<QPointF> expected;
        expected.reserve(static_cast<qsizetype>(progress_.expected().size()));
        for (const CollectionProgress::CurvePoint &point : progress_.expected())
            expected.append({point.plays, point.found});
        chart->setExpected(std::move(expected));
        chart->setRange(progress_.reach(), progress_.distinctPlays());
    }
    const std::vector<CollectionProgress::CurvePoint> points = progress_.found();
    QVector<QPointF> found;
    found.reserve(static_cast<qsizetype>(points.size()));
    for (const CollectionProgress::CurvePoint &point : points)
        found.append({point.plays, point.found});
    chart->setFound(std::move(found));
}

QString frmProgress::timeText(double seconds)
{
    if (!(seconds >= 1))
        return tr("less than a second");
    const auto whole = static_cast<std::uint64_t>(std::llround(std::min(seconds, 1e15)));
    const std::uint64_t minutes = whole / 60;
    const std::uint64_t hours = whole / 3600;
    const std::uint64_t days = whole / 86400;
    const auto number = [](std::uint64_t n) { return count(n); };
    if (minutes == 0)
        //: A time still to go, under a minute.
        return tr("about %1 s").arg(number(whole));
    if (hours == 0)
        return tr("about %1 min %2 s").arg(number(minutes), number(whole % 60));
    if (days == 0)
        return tr("about %1 h %2 min").arg(number(hours), number(minutes % 60));
    return tr("about %1 d %2 h").arg(number(days), number(hours % 24));
}

QString frmProgress::spanText(double seconds)
{
    if (!(seconds >= 1))
        return tr("under a second");
    const auto whole = static_cast<std::uint64_t>(std::llround(std::min(seconds, 1e15)));
    const auto number = [](std::uint64_t n) { return count(n); };
    if (whole < 60)
        //: A time of the likely range, under a minute.
        return tr("%1 s").arg(number(whole));
    const std::uint64_t minutes = (whole + 30) / 60;
    if (minutes < 60)
        return tr("%1 min").arg(number(minutes));
    if (minutes < 24 * 60)
        return tr("%1 h %2 min").arg(number(minutes / 60), number(minutes % 60));
    const std::uint64_t hours = (whole + 1800) / 3600;
    return tr("%1 d %2 h").arg(number(hours / 24), number(hours % 24));
}

std::uint64_t frmProgress::roundedPlays(double plays)
{
    if (!(plays >= 1))
        return 0;
    const double capped = std::min(plays, 1e18);
    const double unit = std::pow(10.0, std::max(0.0, std::floor(std::log10(capped)) - 2));
    return static_cast<std::uint64_t>(std::llround(std::round(capped / unit) * unit));
}

void frmProgress::showFigures(const CollectionFigures &figures)
{
    figures_ = figures;
    const NumberSeparators separators = userNumberSeparators();
    const auto show = [&](QProgressBar *bar, QLabel *label, std::uint64_t found, std::uint64_t possible) {
        // A bar counts in int: the census fits with room to spare.
        bar->setRange(0, static_cast<int>(std::max<std::uint64_t>(possible, 1)));
        bar->setValue(static_cast<int>(std::min(found, possible)));
        if (possible == 0)
            setValueText(label, count(found));
        else
            //: Found of possible, and the share found in per cent.
            setValueText(label, tr("%1 of %2 (%3 %)").arg(count(found), count(possible),
                                                      QString::fromStdString(ShareText(found, possible, separators))));
        // The bar's value as a screen reader hears it: the figure beside it.
        if (bar->accessibleDescription() != label->text())
            bar->setAccessibleDescription(label->text());
    };
    const auto found = [](std::int64_t n) { return static_cast<std::uint64_t>(std::max<std::int64_t>(n, 0)); };
    const PlayCensus &possible = figures.possible;
    const ByPegsLeft<std::pair<QProgressBar *, QLabel *>> rows{{{{barOneLeft, lblOneLeft},
                                                                 {barTwoLeft, lblTwoLeft},
                                                                 {barThreeLeft, lblThreeLeft},
                                                                 {barFourOrMoreLeft, lblFourOrMoreLeft}}}};
    for (const PegsLeftBand c : PegsLeftBands)
        show(rows[c].first, rows[c].second, found(figures.found[c]), possible[c]);
    show(barAll, lblAll, found(figures.found.total()), possible.total());

    setValueText(lblPlaysMade, count(figures.playsMade));
    setValueText(lblRate, count(static_cast<std::uint64_t>(std::llround(std::max(figures.playsPerSecond, 0.0)))));
    const bool complete = possible.total() > 0 && found(figures.found.total()) >= possible.total();
    if (complete) {
        setValueText(lblToGo, count(0));
        setValueText(lblTimeLeft, tr("none"));
        setValueText(lblLikely, tr("none"));
        //: The collection's end: found equals possible in every class.
        lblStatus->setText(tr("Complete: every one of the %1 distinct plays has been found.").arg(count(possible.total())));
        return;
    }
    if (possible.total() == 0) {
        setValueText(lblToGo, QString());
        setValueText(lblTimeLeft, QString());
        setValueText(lblLikely, QString());
        lblStatus->setText(tr("The search is setting up."));
        return;
    }
    if (!figures.playsToGo) {
        setValueText(lblToGo, QString());
        setValueText(lblTimeLeft, QString());
        setValueText(lblLikely, QString());
        lblStatus->setText(tr("Working out the chances of the plays still missing…"));
        return;
    }
    const double toGo = *figures.playsToGo;
    //: The plays expected until every distinct play is found, to three significant digits.
    setValueText(lblToGo, tr("about %1").arg(count(roundedPlays(toGo))));
    if (figures.playsPerSecond > 0) {
        setValueText(lblTimeLeft, timeText(toGo / figures.playsPerSecond));
        if (figures.playsToGoRange)
            //: The likely range of the time left: 8 chances in 10 that the collection is complete between these.
            setValueText(lblLikely, tr("%1 to %2 (8 in 10)")
                                        .arg(spanText(figures.playsToGoRange->first / figures.playsPerSecond),
                                             spanText(figures.playsToGoRange->second / figures.playsPerSecond)));
        else
            setValueText(lblLikely, QString());
        //: How the estimate is made.
        lblStatus->setText(tr("Expected from the chances of the %1 distinct plays still missing, at the current rate.")
                               .arg(count(possible.total() - found(figures.found.total()))));
    } else {
        setValueText(lblTimeLeft, tr("not while the search is stopped"));
        setValueText(lblLikely, tr("not while the search is stopped"));
        lblStatus->setText(tr("Expected from the chances of the %1 distinct plays still missing.")
                               .arg(count(possible.total() - found(figures.found.total()))));
    }
}

void frmProgress::placeBesideWindow()
{
    // Below or beside the random window, so that both stay in sight.
    placeBeside(*this, {ToolSide::Below, ToolSide::Right}, WhereNoneFits::TakeLast);
}

} // namespace vantrel::ui
