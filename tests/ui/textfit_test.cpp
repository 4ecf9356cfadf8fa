// The windows keep their fixed layout in every language: each text, at the longest a count
// can make it and with the locale's digits, fits the room its control has, and the access
// keys stay unique within each window.

// own
#include "uitesting.h"

// ui
#include "ui/frmintro.h"
#include "ui/frmmainr.h"
#include "ui/frmmains.h"
#include "ui/texts.h"
#include "ui/translations.h"
#include "ui/twips.h"

// Qt
#include <QApplication>
#include <QFontMetrics>
#include <QHeaderView>
#include <QLabel>
#include <QPushButton>
#include <QStyleOption>

// Std
#include <memory>

using namespace vantrel;
using namespace vantrel::uitest;

namespace {

// The widest a text of the label grows, in pixels, with its font.
int textWidth(const QLabel *label) { return QFontMetrics(label->font()).horizontalAdvance(label->text()); }

// Where a label's text must end: the left edge of what stands beside it, in twips.
struct LabelRoom {
    const char *name;
    int rightLimit;
};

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
    void initTestCase() { initWindowTest(); }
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
            for (const PegsLeftClass c : PegsLeftClasses)
                window->pegsLeftLabel(c)->setText(counts.pegsLeft[c]);
            window->lblMoveNum->setText(ui::Texts::moveNumber(13));
            // Beside the Stop button; the board's apex hole beside the move number.
            const int besideTheButtons = 2640;
            const QList<LabelRoom> rooms{
                {"lblNumTried", besideTheButtons}, {"Label1", 960},           {"lbl1", besideTheButtons},
                {"lbl2", besideTheButtons},        {"lbl3", besideTheButtons}, {"lbl4", besideTheButtons},
                {"Label2", window == &sequential ? 3720 : 4680},               {"lblMoveNum", 2213},
            };
            for (const LabelRoom &room : rooms) {
                const auto *label = window->findChild<QLabel *>(QLatin1String(room.name));
                QVERIFY2(label, room.name);
                const int space = ui::px(room.rightLimit) - label->x();
                QVERIFY2(textWidth(label) <= space, qPrintable(fault(label, label->text(), textWidth(label), space)));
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
