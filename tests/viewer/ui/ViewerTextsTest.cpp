// Every text of the viewer's window reads as written: its menus, the context menu, the buttons,
// the information's labels and the popups.
#include "MisreadTexts.h"
#include "TestEnvironment.h"

#include "viewer/QUBMac_Vr_WinCtrller.h"
#include "viewer/ViewerAssembly.h"

#include <QMenuBar>
#include <QtTest>

class ViewerTextsTest : public QObject {
    Q_OBJECT

private slots:
    void theTextsReadAsWritten()
    {
        viewer::ViewerAssembly viewer;
        QVERIFY(viewer.init());
        viewer.window().show();
        QVERIFY(QTest::qWaitForWindowExposed(&viewer.window()));
        QVERIFY(!viewer.window().menuBar()->actions().isEmpty());
        QCOMPARE(jorv::test::misreadTexts(), QStringList());
    }
};

JORV_QTEST_MAIN(ViewerTextsTest)
#include "ViewerTextsTest.moc"
