// Qt Test side of the harness: widgets show on the offscreen screen.
#include "TestEnvironment.h"

#include <QApplication>
#include <QLabel>
#include <QScreen>
#include <QtTest>

class HarnessWidgetsTest : public QObject {
    Q_OBJECT
private slots:
    void widgetIsShownOnTheOffscreenScreen()
    {
        QLabel label("Jorv");
        label.show();
        QVERIFY(QTest::qWaitForWindowExposed(&label));
        QCOMPARE(label.screen()->geometry().size(), QSize(1440, 900));
    }
};

JORV_QTEST_MAIN(HarnessWidgetsTest)
#include "HarnessWidgetsTest.moc"
