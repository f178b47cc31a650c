// Dialogs and the window levels: the about box and an alert stand above the floating panels,
// are never owned by the backdrop (a window system raises a modal dialog's owner with it), and
// when one opens and when it closes the backdrop goes behind everything and the toolbar and the
// panels come back in front of the page windows.
#include "ArrangementTestMain.h"
#include "DesignerFixture.h"
#include "ZOrderRecorder.h"

#include "platform/Alert.h"
#include "platform/WindowFrame.h"

#include <QMessageBox>
#include <QTimer>
#include <QWindow>

using jorv::test::designerui::DesignerFixture;

using jorv::test::ZOrderRecorder;
using platform::WindowFrame;

namespace {

bool ownedBy(const QWidget* dialog, const QWidget* owner)
{
    const QWindow* handle = dialog->windowHandle();
    return handle && owner->windowHandle() && handle->transientParent() == owner->windowHandle();
}

} // namespace

class DialogStackingTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<DesignerFixture>();
        QVERIFY(m_designer->start());
        QUBController& c = m_designer->controller();
        m_page = m_designer->pageWindow(m_designer->addPage(0));
        c.reArrangeWindows();
        c.windows().toolbar->show();
    }
    void cleanup() { m_designer.reset(); }

    void theAboutBoxLeavesTheBackdropBehindThePanels()
    {
        QUBController& c = m_designer->controller();
        QWidget* backdrop = c.windows().backdrop;
        QWidget* toolbar = c.windows().toolbar;
        QWidget* storyboard = c.windows().storyboard;
        // The information panel sits on the storyboard.
        c.onViewInfoWindowONOFF();
        QWidget* info = c.album()->oDlgSizePhoto()->window();
        QVERIFY(info->isVisible());
        ZOrderRecorder recorder;
        recorder.watch({backdrop, toolbar, storyboard, m_page, info});

        c.showAboutDlg();
        QWidget* about = c.aboutWindow();
        QVERIFY(about && about->isVisible());
        QVERIFY(!ownedBy(about, backdrop));
        QVERIFY(WindowFrame::level(about) > WindowFrame::level(toolbar));
        QVERIFY(WindowFrame::level(about) > WindowFrame::kFloatingLevel);
        // Opening it put the backdrop back and the panels in front.
        QVERIFY(recorder.lastOf(backdrop) >= 0);
        QVERIFY(recorder.lastOf(toolbar) > recorder.lastOf(backdrop));
        QVERIFY(recorder.lastOf(storyboard) > recorder.lastOf(backdrop));

        recorder.order.clear();
        about->close();
        QVERIFY(!about->isVisible());
        // Closing it does the same; the page window keeps its place among the normal windows.
        QVERIFY(recorder.lastOf(backdrop) >= 0);
        QVERIFY(recorder.lastOf(toolbar) > recorder.lastOf(backdrop));
        QVERIFY(recorder.lastOf(storyboard) > recorder.lastOf(backdrop));
        QVERIFY(recorder.lastOf(info) > recorder.lastOf(storyboard));
        QCOMPARE(recorder.lastOf(m_page), -1);
    }

    void anAlertIsNeverOwnedByTheBackdropAndRestacksWhenItCloses()
    {
        QUBController& c = m_designer->controller();
        QWidget* backdrop = c.windows().backdrop;
        QWidget* toolbar = c.windows().toolbar;
        // The backdrop is the active window, as after a click on its menu bar.
        backdrop->activateWindow();
        QApplication::setActiveWindow(backdrop);
        ZOrderRecorder recorder;
        recorder.watch({backdrop, toolbar});
        bool seen = false;
        bool owned = true;
        int level = 0;
        QTimer::singleShot(0, this, [&] {
            auto* box = qobject_cast<QMessageBox*>(QApplication::activeModalWidget());
            if (!box)
                return;
            seen = true;
            owned = ownedBy(box, backdrop);
            level = WindowFrame::level(box);
            recorder.order.clear();
            box->done(0);
        });
        platform::Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                                 QStringLiteral("COULD_NOT_LAUNCH_EDITOR"))
            .run();
        QVERIFY(seen);
        QVERIFY(!owned);
        QCOMPARE(level, WindowFrame::kModalLevel);
        QVERIFY(recorder.lastOf(backdrop) >= 0);
        QVERIFY(recorder.lastOf(toolbar) > recorder.lastOf(backdrop));
    }

    void aDialogAboveThePanelsIsRaisedLastWhenAPanelComesFront()
    {
        QUBController& c = m_designer->controller();
        c.showAboutDlg();
        QWidget* about = c.aboutWindow();
        ZOrderRecorder recorder;
        recorder.watch({about, c.windows().toolbar});
        WindowFrame::orderFront(c.windows().toolbar);
        QVERIFY(recorder.lastOf(about) > recorder.lastOf(c.windows().toolbar));
        about->close();
    }

private:
    std::unique_ptr<DesignerFixture> m_designer;
    QWidget* m_page = nullptr;
};

JORV_QTEST_MAIN_1280(DialogStackingTest)
#include "DialogStackingTest.moc"
