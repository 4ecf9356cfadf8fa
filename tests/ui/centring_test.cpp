// The chooser and the random window open centred on the screen: the whole window,
// its frame included, sits in the middle of the screen's available area.

// own
#include "uitesting.h"

// ui
#include "frmintro.h"
#include "frmmainr.h"

// Qt
#include <QApplication>
#include <QScreen>

// Std
#include <cstdlib>

using namespace vantrel;
using namespace vantrel::uitest;

namespace {

// Off the centre by at most the half pixel that an odd size leaves.
bool isCentred(const QWidget &window, QString *offBy)
{
    const QPoint off = window.frameGeometry().center() - QGuiApplication::primaryScreen()->availableGeometry().center();
    *offBy = QStringLiteral("frame %1 off the centre by %2, %3")
                 .arg(QStringLiteral("%1,%2 %3x%4")
                          .arg(window.frameGeometry().x())
                          .arg(window.frameGeometry().y())
                          .arg(window.frameGeometry().width())
                          .arg(window.frameGeometry().height()))
                 .arg(off.x())
                 .arg(off.y());
    return std::abs(off.x()) <= 1 && std::abs(off.y()) <= 1;
}

} // namespace

class CentringTest : public QObject {
    Q_OBJECT

private slots:
    void initTestCase() { initWindowTest(); }

    void chooserOpensCentred()
    {
        ui::frmIntro chooser(std::nullopt, testOptions());
        chooser.showCentred();
        QVERIFY(QTest::qWaitForWindowExposed(&chooser));
        QString offBy;
        QVERIFY2(isCentred(chooser, &offBy), qPrintable(offBy));
    }

    void randomWindowOpensCentred()
    {
        ui::frmMainR window{std::optional<std::uint32_t>(7u), DefaultWorkers(), testOptions()};
        QVERIFY(runUntil(window, [] { return true; }));
        QVERIFY(QTest::qWaitForWindowExposed(&window));
        QString offBy;
        QVERIFY2(isCentred(window, &offBy), qPrintable(offBy));
    }
};

QTEST_MAIN(CentringTest)
#include "centring_test.moc"
