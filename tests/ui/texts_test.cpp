// The sentences of the windows, made from the engine's numbers and states: in English
// exactly the program's own texts, and in German the translation's, with Qt's own
// German for the texts Qt draws.

// own
#include "uitesting.h"

// ui
#include "texts.h"
#include "translations.h"

// Qt
#include <QDialogButtonBox>
#include <QPushButton>

// Std
#include <cstdint>
#include <limits>

using namespace vantrel;
using enum vantrel::PegsLeftBand;
using namespace vantrel::uitest;
using ui::Texts;

namespace {

// Group separator first, decimal separator second, so 146328 reads 146.328 and a share reads 39,1
// %.
const NumberSeparators German{".", ","};
// French groups with a narrow no-break space, several bytes in UTF-8.
const NumberSeparators French{"\u202f", ","};

// From here on a double can no longer hold every whole number: 2^53 + 1 would become 2^53. The
// rate test uses that odd count to show that neither the count nor the rate loses its last digit.
constexpr std::uint64_t TwoTo53 = std::uint64_t{1} << 53;

// Language and country are fixed here, so the tests don't depend on the locale of the machine they
// run on.
const QLocale InEnglish(QLocale::English, QLocale::UnitedStates);
const QLocale InGerman(QLocale::German, QLocale::Germany);

} // namespace

// Qt Test runs the private slots in the order they are declared, and feeds each row of a slot
// ending in _data to the test of the same name. Most tests check the English first and then
// install the German, since a text comes out in the language installed when it is asked for.
class TextsTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initWindowTest(); }
    // Runs before every test and every data row, so German left behind by the one before can't
    // leak into the next. The result is false because English has no translation to load: the
    // texts in the source are the English ones.
    void init() { QVERIFY(!ui::installTranslations(InEnglish)); }
    void cleanupTestCase() { ui::installTranslations(); }

    // The move number's tip names the move just shown by its holes, and says nothing of one at move 0.
    void theMoveTipNamesTheMoveShown()
    {
        // The three holes appear in the tip in the order they stand here, joined by hyphens.
        const Jump fourToOne{4, 2, 1};
        QCOMPARE(Texts::moveOfMoves(3, 11, 42, fourToOne), QStringLiteral("Move 3 of 11: 4-2-1 (play 42)"));
        // Without a jump the colon and the holes drop out, and the play number stays.
        QCOMPARE(Texts::moveOfMoves(0, 11, 42), QStringLiteral("Move 0 of 11 (play 42)"));
        // True means that a translation was found and installed; if it failed, the German
        // comparisons below would be meaningless, so the test stops here.
        QVERIFY(ui::installTranslations(InGerman));
        QCOMPARE(Texts::moveOfMoves(3, 11, 42, fourToOne), QStringLiteral("Zug 3 von 11: 4-2-1 (Spiel 42)"));
        QCOMPARE(Texts::moveOfMoves(0, 11, 42), QStringLiteral("Zug 0 von 11 (Spiel 42)"));
    }

    // The name offered for a filtered save says the filter, in each language.
    void theShownPlaysFileNameSaysTheFilter_data()
    {
        using ui::PlayFilter;
        using Pegs = PlayFilter::Pegs;
        // The enum travels as an int and is cast back in the test. Qt Test checks each streamed
        // value against its column's type, so the rows need the int(...) around Pegs.
        QTest::addColumn<int>("pegs");
        QTest::addColumn<int>("start");
        // A 0 for the start or the last peg means no condition, and adds no part to the name.
        QTest::addColumn<int>("lastPeg");
        QTest::addColumn<QString>("english");
        QTest::addColumn<QString>("german");
        // One peg gives "1-left", start 1 gives "start-1", and the last peg of 0 gives nothing:
        // plays-1-left-start-1.csv.
        QTest::newRow("one peg from hole 1") << int(Pegs::One) << 1 << 0 << QStringLiteral("plays-1-left-start-1.csv")
                                             << QStringLiteral("spiele-1-übrig-start-1.csv");
        // AtStart is a special value of the last peg, not a hole number. It is spelled out in
        // words, and works with the start hole left open.
        QTest::newRow("ends where it began") << int(Pegs::One) << 0 << PlayFilter::AtStart
                                             << QStringLiteral("plays-1-left-ends-at-start.csv")
                                             << QStringLiteral("spiele-1-übrig-endet-am-start.csv");
        // Pegs::Any leaves out the pegs part, so the start follows directly after "plays".
        QTest::newRow("from 11, last peg in 13") << int(Pegs::Any) << 11 << 13 << QStringLiteral("plays-start-11-last-13.csv")
                                                 << QStringLiteral("spiele-start-11-letzter-13.csv");
        QTest::newRow("four or more") << int(Pegs::FourOrMore) << 0 << 0 << QStringLiteral("plays-4-or-more-left.csv")
                                      << QStringLiteral("spiele-4-oder-mehr-übrig.csv");
    }
    void theShownPlaysFileNameSaysTheFilter()
    {
        QFETCH(int, pegs);
        QFETCH(int, start);
        QFETCH(int, lastPeg);
        QFETCH(QString, english);
        QFETCH(QString, german);
        // Braces fill the filter in the order pegs, start, last peg; the data columns keep the
        // same order.
        const ui::PlayFilter filter{static_cast<ui::PlayFilter::Pegs>(pegs), start, lastPeg};
        QCOMPARE(Texts::suggestedShownFileName(filter), english);
        QCOMPARE(Texts::saveShownDialogTitle(), QStringLiteral("Save Shown Plays As"));
        // The same filter is asked for again, so a difference in the name can come from the
        // language alone.
        QVERIFY(ui::installTranslations(InGerman));
        QCOMPARE(Texts::suggestedShownFileName(filter), german);
        QCOMPARE(Texts::saveShownDialogTitle(), QStringLiteral("Gezeigte Spiele speichern unter"));
    }

    void elapsedTimeCarriesSecondsIntoMinutesHoursAndDays_data()
    {
        // The rows stand in pairs around each carry: 59 and 60, 3599 and 3600, 86399 and 86400.
        // The values are wrapped in qint64 to match the column's type.
        QTest::addColumn<qint64>("seconds");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("germanText");
        QTest::newRow("0") << qint64(0) << QStringLiteral("0 second(s)") << QStringLiteral("0 Sekunde(n)");
        QTest::newRow("59") << qint64(59) << QStringLiteral("59 second(s)") << QStringLiteral("59 Sekunde(n)");
        // From a full minute on, the words give way to a clock form. The leading field has no
        // padding and those after it have two digits, so 61 seconds is 1:01.
        QTest::newRow("60") << qint64(60) << QStringLiteral("1:00") << QStringLiteral("1:00");
        QTest::newRow("61") << qint64(61) << QStringLiteral("1:01") << QStringLiteral("1:01");
        QTest::newRow("hour less a second") << qint64(3599) << QStringLiteral("59:59") << QStringLiteral("59:59");
        QTest::newRow("hour") << qint64(3600) << QStringLiteral("1:00:00") << QStringLiteral("1:00:00");
        QTest::newRow("1:01:01") << qint64(3661) << QStringLiteral("1:01:01") << QStringLiteral("1:01:01");
        QTest::newRow("day less a second") << qint64(86399) << QStringLiteral("23:59:59") << QStringLiteral("23:59:59");
        // Once there are days, the hours are shown even when they are 0, and the clock part keeps
        // all three fields.
        QTest::newRow("day") << qint64(86400) << QStringLiteral("1 day(s) 0:00:00") << QStringLiteral("1 Tag(e) 0:00:00");
        // 90061 = 86400 + 3600 + 60 + 1, so each field carries exactly one.
        QTest::newRow("day and 1:01:01") << qint64(90061) << QStringLiteral("1 day(s) 1:01:01")
                                         << QStringLiteral("1 Tag(e) 1:01:01");
        QTest::newRow("two days and five seconds") << qint64(2 * 86400 + 5) << QStringLiteral("2 day(s) 0:00:05")
                                                   << QStringLiteral("2 Tag(e) 0:00:05");
    }
    void elapsedTimeCarriesSecondsIntoMinutesHoursAndDays()
    {
        QFETCH(qint64, seconds);
        QFETCH(QString, text);
        QFETCH(QString, germanText);
        QCOMPARE(Texts::elapsedTime(seconds), text);
        QVERIFY(ui::installTranslations(InGerman));
        QCOMPARE(Texts::elapsedTime(seconds), germanText);
    }

    // germanNumbers: the English words with German separators.
    void censusTipTellsTheShareFoundOrThatTheBandIsComplete_data()
    {
        // qulonglong columns need the ull suffix in the rows; a plain int literal would not match
        // the column's type.
        QTest::addColumn<qulonglong>("found");
        QTest::addColumn<qulonglong>("total");
        QTest::addColumn<QString>("text");
        QTest::addColumn<QString>("germanNumbers");
        QTest::addColumn<QString>("germanText");
        // Nothing found is still told as a share, with one decimal even for zero.
        QTest::newRow("none") << 0ull << 146328ull << QStringLiteral("0 of 146,328 plays that leave one peg (0.0 %)")
                              << QStringLiteral("0 of 146.328 plays that leave one peg (0,0 %)")
                              << QStringLiteral("0 von 146.328 Spielen mit einem übrigen Stift (0,0 %)");
        // 57155 / 146328 is 39.0595 %, which rounds up to 39.1 %.
        QTest::newRow("some") << 57155ull << 146328ull
                              << QStringLiteral("57,155 of 146,328 plays that leave one peg (39.1 %)")
                              << QStringLiteral("57.155 of 146.328 plays that leave one peg (39,1 %)")
                              << QStringLiteral("57.155 von 146.328 Spielen mit einem übrigen Stift (39,1 %)");
        // Halves round up; the last one missing never shows as 100.0 %.
        QTest::newRow("a half") << 1ull << 2000ull << QStringLiteral("1 of 2,000 plays that leave one peg (0.1 %)")
                                << QStringLiteral("1 of 2.000 plays that leave one peg (0,1 %)")
                                << QStringLiteral("1 von 2.000 Spielen mit einem übrigen Stift (0,1 %)");
        // 146327 / 146328 is 99.9993 % and would round to 100.0 %; the text stops at 99.9 % so
        // that it can't be taken for complete.
        QTest::newRow("one missing") << 146327ull << 146328ull
                                     << QStringLiteral("146,327 of 146,328 plays that leave one peg (99.9 %)")
                                     << QStringLiteral("146.327 of 146.328 plays that leave one peg (99,9 %)")
                                     << QStringLiteral("146.327 von 146.328 Spielen mit einem übrigen Stift (99,9 %)");
        // When found equals total, the sentence changes and the share is dropped.
        QTest::newRow("all") << 146328ull << 146328ull << QStringLiteral("All 146,328 plays that leave one peg found")
                             << QStringLiteral("All 146.328 plays that leave one peg found")
                             << QStringLiteral("Alle 146.328 Spiele mit einem übrigen Stift gefunden");
        // A total below a thousand has nothing to group, so both sets of separators give the same
        // text.
        QTest::newRow("all of three") << 3ull << 3ull << QStringLiteral("All 3 plays that leave one peg found")
                                      << QStringLiteral("All 3 plays that leave one peg found")
                                      << QStringLiteral("Alle 3 Spiele mit einem übrigen Stift gefunden");
    }
    void censusTipTellsTheShareFoundOrThatTheBandIsComplete()
    {
        QFETCH(qulonglong, found);
        QFETCH(qulonglong, total);
        QFETCH(QString, text);
        QFETCH(QString, germanNumbers);
        QFETCH(QString, germanText);
        // Separators and language are independent: the first call takes the default separators,
        // the second changes the separators and keeps the English words, and the third, after the
        // translation is installed, changes the words too.
        QCOMPARE(Texts::censusTip(OneLeft, found, total), text);
        QCOMPARE(Texts::censusTip(OneLeft, found, total, German), germanNumbers);
        QVERIFY(ui::installTranslations(InGerman));
        QCOMPARE(Texts::censusTip(OneLeft, found, total, German), germanText);
    }

    void censusTipsOfEveryBand()
    {
        // The four bands add up to 2,445,130, the total that the tip for the number tried must
        // show.
        const PlayCensus census{{146328, 592216, 1100708, 605878}};
        PegTally found;
        // The counts found add up to 146328 + 1 + 550354 + 0 = 696683, or 28.49 % of the census,
        // shown as 28.5 %. The bands cover complete, barely begun, exactly half and empty.
        found[OneLeft] = 146328;
        found[TwoLeft] = 1;
        found[ThreeLeft] = 550354;
        found[FourOrMoreLeft] = 0;
        const Texts::CountTexts tips = Texts::censusTips(found, census);
        QCOMPARE(tips.numTried, QStringLiteral("696,683 of 2,445,130 distinct plays (28.5 %)"));
        QCOMPARE(tips.pegsLeft[OneLeft], QStringLiteral("All 146,328 plays that leave one peg found"));
        // One play of 592,216 shows as 0.0 %: a tiny share may round down to zero, while a nearly
        // full one is kept from reaching 100.0 %.
        QCOMPARE(tips.pegsLeft[TwoLeft], QStringLiteral("1 of 592,216 plays that leave two pegs (0.0 %)"));
        QCOMPARE(tips.pegsLeft[ThreeLeft], QStringLiteral("550,354 of 1,100,708 plays that leave three pegs (50.0 %)"));
        QCOMPARE(tips.pegsLeft[FourOrMoreLeft],
                 QStringLiteral("0 of 605,878 plays that leave four or more pegs (0.0 %)"));
        // A tally equal to the census in every band makes the sum complete too, so the total takes
        // its own "All" sentence.
        const PegTally all{{146328, 592216, 1100708, 605878}};
        QCOMPARE(Texts::censusTips(all, census, German).numTried, QStringLiteral("All 2.445.130 distinct plays found"));

        QVERIFY(ui::installTranslations(InGerman));
        const Texts::CountTexts german = Texts::censusTips(found, census, German);
        QCOMPARE(german.numTried, QStringLiteral("696.683 von 2.445.130 verschiedenen Spielen (28,5 %)"));
        QCOMPARE(german.pegsLeft[TwoLeft], QStringLiteral("1 von 592.216 Spielen mit zwei übrigen Stiften (0,0 %)"));
        QCOMPARE(german.pegsLeft[ThreeLeft],
                 QStringLiteral("550.354 von 1.100.708 Spielen mit drei übrigen Stiften (50,0 %)"));
        QCOMPARE(german.pegsLeft[FourOrMoreLeft],
                 QStringLiteral("0 von 605.878 Spielen mit vier oder mehr übrigen Stiften (0,0 %)"));
        QCOMPARE(Texts::censusTips(all, census, German).numTried,
                 QStringLiteral("Alle 2.445.130 verschiedenen Spiele gefunden"));
    }

    void runStatistics()
    {
        // The arguments are the count, the whole seconds and the exact seconds. The rate uses the
        // whole seconds when there are any: 10 / 3 = 3.333, where 10 / 3.2 would give 3.125.
        const Texts::RunStatistics texts = Texts::runStatistics(10, 3, 3.2);
        QCOMPARE(texts.tries, QStringLiteral("10 tries"));
        QCOMPARE(texts.perSec, QStringLiteral("3.333 tries/sec"));
        QCOMPARE(texts.timeRun, QStringLiteral("3 second(s)"));
        // A count of zero is written as no digits at all, which leaves the leading space before
        // "tries".
        QCOMPARE(Texts::runStatistics(0, 0, 0).tries, QStringLiteral(" tries"));
        // With no time run there is nothing to divide by; the rate is then 0.
        QCOMPARE(Texts::runStatistics(0, 0, 0).perSec, QStringLiteral("0 tries/sec"));
        // Under a second the rate comes from the exact time.
        QCOMPARE(Texts::runStatistics(1000, 0, 0.5).perSec, QStringLiteral("2000 tries/sec"));
        // The time run still shows the whole seconds, though the rate used the half second.
        QCOMPARE(Texts::runStatistics(1000, 0, 0.5).timeRun, QStringLiteral("0 second(s)"));
        QCOMPARE(Texts::runStatistics(1, 0, 0.4, German).perSec, QStringLiteral("2,5 tries/sec"));
        // The rate takes the decimal separator but no grouping: 1234567 / 2 is 617283,5 without
        // the French narrow space.
        QCOMPARE(Texts::runStatistics(1234567, 2, 2.5, French).perSec, QStringLiteral("617283,5 tries/sec"));
        // The whole seconds give the rate, exactly, however large the count.
        const Texts::RunStatistics odd = Texts::runStatistics(TwoTo53 + 1, 2, 2.9, German);
        // The last digit is the test: a count passed through a double would end in 992.
        QCOMPARE(odd.tries, QStringLiteral("9.007.199.254.740.993 tries"));
        // Half of 2^53 + 1 is 2^52 + 0.5, and a double of that size has no room for the half, so
        // the division must not be done in floating point.
        QCOMPARE(odd.perSec, QStringLiteral("4503599627370496,5 tries/sec"));
        // 3108339712 is beyond a signed 32-bit int. Divided by 86400 it gives 35976.154; the exact
        // time of 86400.5 would give about 35975.946.
        const Texts::RunStatistics german = Texts::runStatistics(3108339712, 86400, 86400.5, German);
        QCOMPARE(german.tries, QStringLiteral("3.108.339.712 tries"));
        QCOMPARE(german.perSec, QStringLiteral("35976,154 tries/sec"));
        // German separators alone leave the words in English, days included.
        QCOMPARE(german.timeRun, QStringLiteral("1 day(s) 0:00:00"));

        QVERIFY(ui::installTranslations(InGerman));
        const Texts::RunStatistics inGerman = Texts::runStatistics(3108339712, 86400, 86400.5, German);
        QCOMPARE(inGerman.tries, QStringLiteral("3.108.339.712 Versuche"));
        QCOMPARE(inGerman.perSec, QStringLiteral("35976,154 Versuche/s"));
        QCOMPARE(inGerman.timeRun, QStringLiteral("1 Tag(e) 0:00:00"));
        // The German text has the same leading space before its word when the count is zero.
        QCOMPARE(Texts::runStatistics(0, 0, 0).tries, QStringLiteral(" Versuche"));
    }

    void countLabels()
    {
        // The tally lists the bands from one peg left to four or more, and its sum is the 7 tried.
        const Texts::CountTexts texts = Texts::countLabels(7, PegTally{{1, 2, 3, 1}});
        QCOMPARE(texts.numTried, QStringLiteral("Number tried: 7"));
        QCOMPARE(texts.pegsLeft[OneLeft], QStringLiteral("1 left: 1"));
        QCOMPARE(texts.pegsLeft[TwoLeft], QStringLiteral("2 left: 2"));
        QCOMPARE(texts.pegsLeft[ThreeLeft], QStringLiteral("3 left: 3"));
        QCOMPARE(texts.pegsLeft[FourOrMoreLeft], QStringLiteral("4 or more left: 1"));
        // Plain digits, never grouped.
        QCOMPARE(Texts::countLabels(1234567, {}).numTried, QStringLiteral("Number tried: 1234567"));

        QVERIFY(ui::installTranslations(InGerman));
        // The German labels keep their digits ungrouped as well, unlike the tips and the
        // statistics.
        const Texts::CountTexts german = Texts::countLabels(1234567, PegTally{{1, 2, 3, 1}});
        QCOMPARE(german.numTried, QStringLiteral("Erfasst: 1234567"));
        QCOMPARE(german.pegsLeft[OneLeft], QStringLiteral("1 übrig: 1"));
        QCOMPARE(german.pegsLeft[FourOrMoreLeft], QStringLiteral("4 oder mehr: 1"));
    }

    void captionsAndMessage()
    {
        // A default caption is the bare program title.
        QCOMPARE(Texts::caption(Caption()), QStringLiteral("Vantrel"));
        QCOMPARE(Texts::caption(Caption::fixed(Caption::Text::TitleMarked)), QStringLiteral("Vantrel **"));
        // A counted caption puts the number in brackets after the title, ungrouped even in the
        // millions.
        QCOMPARE(Texts::caption(Caption::counted(7)), QStringLiteral("Vantrel (7)"));
        QCOMPARE(Texts::caption(Caption::counted(1234567)), QStringLiteral("Vantrel (1234567)"));
        QCOMPARE(Texts::caption(Caption::fixed(Caption::Text::InitializingJumpList)),
                 QStringLiteral("Initializing jump list..."));
        QCOMPARE(Texts::caption(Caption::fixed(Caption::Text::InitializingStartRotationals)),
                 QStringLiteral("Initializing start rotationals list..."));
        QCOMPARE(Texts::caption(Caption::fixed(Caption::Text::InitializingRotationals)),
                 QStringLiteral("Initializing rotationals list..."));
        QCOMPARE(Texts::message(SearchWindow::Message::NoMorePlays), QStringLiteral("No more plays!"));
        QCOMPARE(Texts::message(SearchWindow::Message::EveryPlayFound), QStringLiteral("Every play has been found!"));
        // The second argument carries the error's own words. They go into the sentence as they
        // are, and stay untranslated in the German one further down.
        QCOMPARE(Texts::message(SearchWindow::Message::SearchFailed, "std::bad_alloc"),
                 QStringLiteral("The search has stopped because of an error: std::bad_alloc\n"
                                "The plays found so far are kept."));

        QVERIFY(ui::installTranslations(InGerman));
        // The title is a name, so it reads the same in both languages.
        QCOMPARE(Texts::caption(Caption()), QStringLiteral("Vantrel"));
        QCOMPARE(Texts::caption(Caption::counted(7)), QStringLiteral("Vantrel (7)"));
        QCOMPARE(Texts::caption(Caption::fixed(Caption::Text::InitializingJumpList)),
                 QStringLiteral("Sprungliste wird erstellt..."));
        QCOMPARE(Texts::message(SearchWindow::Message::NoMorePlays), QStringLiteral("Keine weiteren Spiele!"));
        QCOMPARE(Texts::message(SearchWindow::Message::EveryPlayFound), QStringLiteral("Alle Spiele sind gefunden!"));
        QCOMPARE(Texts::message(SearchWindow::Message::SearchFailed, "std::bad_alloc"),
                 QStringLiteral("Die Suche wurde wegen eines Fehlers angehalten: std::bad_alloc\n"
                                "Die bisher gefundenen Spiele bleiben erhalten."));
    }

    // The texts of the controls, with their access keys.
    void fixedTexts()
    {
        // The whole list is compared at once, so the two lists must keep the same order. An
        // ampersand marks the letter after it as the access key: Alt+X for "E&xit".
        const QStringList english{Texts::startRandom(), Texts::startSequential(), Texts::exit(),
                                  Texts::numberWith(),  Texts::sequentialName(),  Texts::randomName(),
                                  Texts::stop(),        Texts::start(),           Texts::prev(),
                                  Texts::next(),        Texts::moveNumber(0),     Texts::moveNumber(13),
                                  Texts::playColumn(),  Texts::pegsLeftColumn(),  Texts::playsName(),
                                  Texts::holeName(15)};
        QCOMPARE(english, QStringList({QStringLiteral("Start &Random"), QStringLiteral("Start &Sequential"),
                                       QStringLiteral("E&xit"), QStringLiteral("Number with"),
                                       QStringLiteral("Sequential"), QStringLiteral("Random"),
                                       QStringLiteral("&Stop"), QStringLiteral("&Start"), QStringLiteral("&Prev"),
                                       QStringLiteral("&Next"), QStringLiteral("Move #0"), QStringLiteral("Move #13"),
                                       QStringLiteral("Play #"), QStringLiteral("Pegs Left"), QStringLiteral("Plays"),
                                       QStringLiteral("Hole 15")}));
        QVERIFY(ui::installTranslations(InGerman));
        QCOMPARE(Texts::stop(), QStringLiteral("&Stopp"));
        // A translated text brings its own access key: W here, where the English has N.
        QCOMPARE(Texts::next(), QStringLiteral("&Weiter"));
        QCOMPARE(Texts::moveNumber(13), QStringLiteral("Zug #13"));
        QCOMPARE(Texts::pegsLeftColumn(), QStringLiteral("Stifte übrig"));
    }

    // The first of the locale's languages that has a translation is taken; Qt's own come
    // with it, for the texts Qt draws.
    void translationsFollowTheLocalesLanguages()
    {
        // The Cancel text comes from Qt and not from Texts, so it shows whether Qt's own
        // translation was switched as well.
        QDialogButtonBox buttons(QDialogButtonBox::Cancel);
        QCOMPARE(buttons.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Cancel"));
        // The translation is found by language: Swiss German takes the same texts as German for
        // Germany.
        QVERIFY(ui::installTranslations(QLocale(QLocale::German, QLocale::Switzerland)));
        QCOMPARE(Texts::stop(), QStringLiteral("&Stopp"));
        // A new box is made after the switch, so its button gets its text under the German
        // translation.
        QDialogButtonBox german(QDialogButtonBox::Cancel);
        QCOMPARE(german.button(QDialogButtonBox::Cancel)->text(), QStringLiteral("Abbrechen"));
        // A language without a translation takes the English texts, and Qt's own English.
        QVERIFY(!ui::installTranslations(QLocale(QLocale::Japanese, QLocale::Japan)));
        // German was installed a moment ago, so this also shows that a locale without a
        // translation removes the old one instead of leaving it in force.
        QCOMPARE(Texts::stop(), QStringLiteral("&Stop"));
        // The C locale names no language with a translation, and is treated like Japanese.
        QVERIFY(!ui::installTranslations(QLocale::c()));
        QCOMPARE(Texts::stop(), QStringLiteral("&Stop"));
    }
};

// The class is defined in a .cpp file, so the moc output has to be included after it; without that
// the Q_OBJECT parts would not link.
QTEST_MAIN(TextsTest)
#include "texts_test.moc"
