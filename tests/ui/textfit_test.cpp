// The windows keep their fixed layout in every language and at every scale the desktop sets
// (CTest runs this at QT_SCALE_FACTOR 1, 1.25, 1.5 and 2): each text, at the longest a count
// can make it and with the locale's digits, fits the room its control has with a margin, as
// it is drawn at that scale, and the access keys stay unique within each window.

// own
#include "uitesting.h"

// ui
#include "controls.h"
#include "frmintro.h"
#include "frmmainr.h"
#include "frmmains.h"
#include "texts.h"
#include "translations.h"
#include "twips.h"

// text
#include "text/formats.h"

// Qt
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QImage>
#include <QLabel>
#include <QPainter>
#include <QPushButton>
#include <QStyleOption>

// Std
#include <memory>

using namespace vantrel;
using namespace vantrel::uitest;

namespace {

// The widest a text of the label grows, in pixels, with its font.
int textWidth(const QLabel *label) { return QFontMetrics(label->font()).horizontalAdvance(label->text()); }

// Where a label's text ends as it is drawn at the window's scale (QT_SCALE_FACTOR), in logical
// pixels from the label's left edge: the right edge of its last column of device pixels with
// ink, drawn as the label draws it but with room to run past the label's own width. The
// glyphs are placed and hinted at the device's size, so this can differ from textWidth.
qreal inkRight(const QLabel *label)
{
    const qreal scale = label->devicePixelRatioF();
    const QSize room(label->width() * 2 + 400, label->height());
    QImage image((QSizeF(room) * scale).toSize(), QImage::Format_ARGB32_Premultiplied);
    image.setDevicePixelRatio(scale);
    image.fill(Qt::transparent);
    {
        QPainter painter(&image);
        painter.setFont(label->font());
        label->style()->drawItemText(&painter, QRect(QPoint(), room), static_cast<int>(label->alignment()),
                                     label->palette(), true, label->text(), QPalette::WindowText);
    }
    for (int x = image.width() - 1; x >= 0; --x)
        for (int y = 0; y < image.height(); ++y)
            if (qAlpha(image.pixel(x, y)) != 0)
                return (x + 1) / scale;
    return 0;
}

// Where a label's text must end: the left edge of what stands beside it, in twips.
struct LabelRoom {
    const char *name;
    int rightLimit;
};

// A label's text, as drawn, within the label and ending a margin before rightLimit (pixels
// from the window's left edge); empty if it does.
QString inkFault(const QLabel *label, int rightLimit, int margin)
{
    const qreal ink = inkRight(label);
    if (ink > label->width())
        return QStringLiteral("%1 \"%2\" is drawn %3 px wide, in a label %4 px wide")
            .arg(label->objectName(), label->text())
            .arg(ink)
            .arg(label->width());
    if (label->x() + ink + margin > rightLimit)
        return QStringLiteral("%1 \"%2\" ends at %3 px, closer than %4 px to %5 px")
            .arg(label->objectName(), label->text())
            .arg(label->x() + ink)
            .arg(margin)
            .arg(rightLimit);
    return {};
}

QString fault(const QWidget *control, const QString &text, int width, int room)
{
    return QStringLiteral("%1 \"%2\" is %3 px wide, with room for %4 px")
        .arg(control->objectName(), text)
        .arg(width)
        .arg(room);
}

// A button's text, without its access key's mark, inside the button's contents.
QString buttonFault(const QPushButton *button, const QString &text)
{
    QStyleOptionButton option;
    option.initFrom(button);
    option.text = text;
    const int room = button->style()->subElementRect(QStyle::SE_PushButtonContents, &option, button).width();
    const int width = QFontMetrics(button->font()).size(Qt::TextShowMnemonic, text).width();
    return width <= room ? QString() : fault(button, text, width, room);
}

// The letters that Alt presses the buttons with, one a button: a fault when a button has
// none or shares one with another button of its window.
QString accessKeyFault(const QList<QStringList> &buttonsTexts)
{
    QList<QKeySequence> taken;
    for (const QStringList &texts : buttonsTexts) {
        QList<QKeySequence> own;
        for (const QString &text : texts) {
            const QKeySequence key = QKeySequence::mnemonic(text);
            if (key.isEmpty())
                return QStringLiteral("\"%1\" has no access key").arg(text);
            if (taken.contains(key))
                return QStringLiteral("\"%1\" shares its access key %2").arg(text, key.toString());
            own << key;
        }
        taken << own;
    }
    return {};
}

} // namespace

class TextFitTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase()
    {
        initWindowTest();
        // The scale asked for is the one the windows are drawn at.
        const QString scale = qEnvironmentVariable("QT_SCALE_FACTOR", QStringLiteral("1"));
        ui::frmIntro probe;
        probe.show();
        QVERIFY(QTest::qWaitForWindowExposed(&probe));
        QCOMPARE(probe.devicePixelRatioF(), scale.toDouble());
        qInfo("at scale %s", qPrintable(scale));
    }
    // Back to the user's language, as the other tests of this program expect.
    void cleanupTestCase() { ui::installTranslations(); }

    void textsFitTheirControls_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<QLocale>("locale");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const QLocale french(QLocale::French, QLocale::France);
        QTest::newRow("English, C") << english << QLocale::c();
        QTest::newRow("English, de_DE") << english << german;
        QTest::newRow("English, fr_FR") << english << french;
        QTest::newRow("German, C") << german << QLocale::c();
        QTest::newRow("German, de_DE") << german << german;
        QTest::newRow("German, fr_FR") << german << french;
    }
    void textsFitTheirControls()
    {
        QFETCH(QLocale, language);
        QFETCH(QLocale, locale);
        QCOMPARE(ui::installTranslations(language), language.language() == QLocale::German);
        const LocaleSetting setting(locale);

        // The chooser's buttons, in its large bold font.
        {
            ui::frmIntro chooser(std::nullopt, testOptions());
            for (const QPushButton *button : {chooser.cmdRandom, chooser.cmdSequential, chooser.cmdExit}) {
                const QString problem = buttonFault(button, button->text());
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
        }

        ui::frmMainS sequential(testOptions());
        ui::frmMainR random(std::optional<std::uint32_t>(7u), 0, testOptions());
        const QList<ui::SolverWindow *> windows{&sequential, &random};
        for (ui::SolverWindow *window : windows) {
            // The counts as long as they come: every play class complete, the last move of a play.
            const ui::Texts::CountTexts counts =
                ui::Texts::countLabels(2'445'130, {{146'328, 592'216, 1'100'708, 605'878}});
            window->lblNumTried->setText(counts.numTried);
            for (const PegsLeftBand c : PegsLeftBands)
                window->pegsLeftLabel(c)->setText(counts.pegsLeft[c]);
            window->lblMoveNum->setText(ui::Texts::moveNumber(13));
            // Sized to their texts, as the window sizes them.
            for (QLabel *label : {window->lblNumTried, window->lbl1, window->lbl2, window->lbl3, window->lbl4,
                                  window->lblMoveNum})
                ui::fitToText(label);
            // Beside the Stop button; the board's apex hole beside the move number.
            const int besideTheButtons = 2640;
            const QList<LabelRoom> rooms{
                {"lblNumTried", besideTheButtons}, {"Label1", 960},           {"lbl1", besideTheButtons},
                {"lbl2", besideTheButtons},        {"lbl3", besideTheButtons}, {"lbl4", besideTheButtons},
                {"Label2", window == &sequential ? 3720 : 4680},               {"lblMoveNum", 2213},
            };
            window->show();
            QVERIFY(QTest::qWaitForWindowExposed(window));
            for (const LabelRoom &room : rooms) {
                const auto *label = window->findChild<QLabel *>(QLatin1String(room.name));
                QVERIFY2(label, room.name);
                const int space = ui::px(room.rightLimit) - label->x();
                QVERIFY2(textWidth(label) <= space, qPrintable(fault(label, label->text(), textWidth(label), space)));
                const bool edge = room.rightLimit == 4680;
                const QString drawn =
                    inkFault(label, ui::px(room.rightLimit), ui::px(edge ? ui::EdgeMarginTwips : ui::TextMarginTwips));
                QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
            }
            for (const QString &caption : {ui::Texts::stop(), ui::Texts::start()}) {
                const QString problem = buttonFault(window->cmdStopStart, caption);
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
            for (const QPushButton *button : {window->cmdPrev, window->cmdNext}) {
                const QString problem = buttonFault(button, button->text());
                QVERIFY2(problem.isEmpty(), qPrintable(problem));
            }
            // The headers with room for the sort indicator, which both can show.
            const QHeaderView *header = window->lsvPlays->header();
            for (int section = 0; section < 2; ++section) {
                const QString text = window->lsvPlays->model()->headerData(section, Qt::Horizontal).toString();
                QStyleOptionHeader option;
                option.initFrom(header);
                option.text = text;
                option.sortIndicator = QStyleOptionHeader::SortDown;
                option.section = section;
                const int width =
                    header->style()->sizeFromContents(QStyle::CT_HeaderSection, &option, QSize(), header).width();
                const int room = header->sectionSize(section);
                QVERIFY2(width <= room,
                         qPrintable(QStringLiteral("header \"%1\" needs %2 px of %3").arg(text).arg(width).arg(room)));
            }
        }
    }

    // The sequential window's statistics at a Stop, from a short run to the longest counts
    // there can be: each ends a margin inside the window, which widens for them when it must,
    // and the list still reaches past its right edge.
    void statisticsFitTheWindow_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::addColumn<QLocale>("locale");
        QTest::addColumn<quint64>("tries");
        QTest::addColumn<qint64>("seconds");
        const QLocale english(QLocale::English, QLocale::UnitedStates);
        const QLocale german(QLocale::German, QLocale::Germany);
        const std::pair<const char *, std::pair<quint64, qint64>> runs[] = {
            {"a second", {612'742'485, 1}},
            // A desktop's rate, with three decimals: "612742485,333 Versuche/s".
            {"a desktop's rate", {612'742'485'333, 1000}},
            {"a billion a second", {1'999'999'999'999, 1000}},
            {"a long run", {9'876'543'210'987'654, 99 * 86400 + 86399}},
            {"every count", {~quint64{0}, 7}},
        };
        for (const auto &[name, run] : runs) {
            QTest::addRow("English, C, %s", name) << english << QLocale::c() << run.first << run.second;
            QTest::addRow("English, en_US, %s", name) << english << english << run.first << run.second;
            QTest::addRow("German, de_DE, %s", name) << german << german << run.first << run.second;
        }
    }
    void statisticsFitTheWindow()
    {
        QFETCH(QLocale, language);
        QFETCH(QLocale, locale);
        QFETCH(quint64, tries);
        QFETCH(qint64, seconds);
        ui::installTranslations(language);
        const LocaleSetting setting(locale);
        ui::frmMainS window;
        window.show();
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        const int listReach = window.lsvPlays->geometry().right() + 1 - window.width();
        window.showStatisticsTexts(
            ui::Texts::runStatistics(tries, seconds, static_cast<double>(seconds), ui::userNumberSeparators()));
        QCOMPARE(window.lblPerSec->text(), ui::Texts::perSec(RunRateText(tries, seconds, static_cast<double>(seconds),
                                                                          ui::userNumberSeparators())));
        QVERIFY(window.width() >= ui::px(4680));
        for (const QLabel *label : {window.lblTimeRun, window.lblTries, window.lblPerSec}) {
            QVERIFY2(textWidth(label) <= label->width(), qPrintable(fault(label, label->text(), textWidth(label), label->width())));
            const QString drawn = inkFault(label, window.width(), ui::px(ui::EdgeMarginTwips));
            QVERIFY2(drawn.isEmpty(), qPrintable(drawn));
        }
        QCOMPARE(window.lsvPlays->geometry().right() + 1 - window.width(), listReach);
    }

    void accessKeysAreUniqueInEachWindow_data()
    {
        QTest::addColumn<QLocale>("language");
        QTest::newRow("English") << QLocale(QLocale::English, QLocale::UnitedStates);
        QTest::newRow("German") << QLocale(QLocale::German, QLocale::Germany);
    }
    void accessKeysAreUniqueInEachWindow()
    {
        QFETCH(QLocale, language);
        ui::installTranslations(language);
        const QString chooser = accessKeyFault(
            {{ui::Texts::startRandom()}, {ui::Texts::startSequential()}, {ui::Texts::exit()}});
        QVERIFY2(chooser.isEmpty(), qPrintable(chooser));
        // Stop and Start take turns on one button.
        const QString solver = accessKeyFault(
            {{ui::Texts::stop()}, {ui::Texts::prev()}, {ui::Texts::next()}});
        QVERIFY2(solver.isEmpty(), qPrintable(solver));
        const QString resumed = accessKeyFault(
            {{ui::Texts::start()}, {ui::Texts::prev()}, {ui::Texts::next()}});
        QVERIFY2(resumed.isEmpty(), qPrintable(resumed));
        // The buttons the windows build carry those texts.
        ui::frmMainS window(testOptions());
        QCOMPARE(window.cmdStopStart->text(), ui::Texts::stop());
        QCOMPARE(window.cmdPrev->text(), ui::Texts::prev());
        QCOMPARE(window.cmdNext->text(), ui::Texts::next());
    }
};

QTEST_MAIN(TextFitTest)
#include "textfit_test.moc"
