// The family's stacking rule on the offscreen platform: what a program shows, hides and owns
// when it becomes inactive and active again (the window system's side is the screen tests').
#include "TestEnvironment.h"
#include "ZOrderRecorder.h"

#include "platform/WindowFrame.h"
#include "platform/WindowStacking.h"

#include <QAction>
#include <QDialog>
#include <QMainWindow>
#include <QMenu>
#include <QMenuBar>
#include <QSignalSpy>
#include <QTimer>
#include <QWindow>
#include <QtTest>

#include <memory>

using platform::WindowFrame;
using platform::WindowStacking;

class WindowStackingTest : public QObject {
    Q_OBJECT

    // A program's windows: its backdrop, a photo window, a tool band and a floating panel.
    struct Program {
        std::unique_ptr<QWidget> backdrop = std::make_unique<QWidget>();
        std::unique_ptr<QWidget> photo = std::make_unique<QWidget>();
        std::unique_ptr<QWidget> band = std::make_unique<QWidget>(nullptr, Qt::Tool);
        std::unique_ptr<QWidget> panel = std::make_unique<QWidget>(nullptr, Qt::Tool);

        Program()
        {
            WindowFrame::setLevel(backdrop.get(), WindowFrame::kBackdropLevel);
            WindowFrame::setLevel(photo.get(), WindowFrame::kNormalLevel);
            WindowStacking::makePanel(band.get());
            WindowStacking::makePanel(panel.get(), WindowFrame::kFloatingLevel + 1);
            for (QWidget* window : {backdrop.get(), photo.get(), band.get(), panel.get()})
                window->show();
        }
    };

private slots:
    void cleanup() { WindowStacking::programActivated(true); }

    // An inactive program hides its panels only; active again, it shows them in front of its
    // other windows, except one it hid itself meanwhile.
    void anInactiveProgramHidesItsPanelsUntilItIsActiveAgain()
    {
        Program program;
        WindowStacking::programActivated(false);
        QVERIFY(!WindowStacking::isProgramActive());
        QVERIFY(!program.band->isVisible());
        QVERIFY(!program.panel->isVisible());
        QVERIFY(program.backdrop->isVisible());
        QVERIFY(program.photo->isVisible());

        jorv::test::ZOrderRecorder restacked;
        restacked.watch({program.photo.get(), program.band.get(), program.panel.get()});
        WindowStacking::programActivated(true);
        QVERIFY(program.band->isVisible());
        QVERIFY(program.panel->isVisible());
        // The panels come in front of the photo window, the higher level last.
        QVERIFY(restacked.lastOf(program.panel.get()) > restacked.lastOf(program.band.get()));
        QVERIFY(restacked.lastOf(program.band.get()) > restacked.lastOf(program.photo.get()));

        // Hidden by the program while active, a panel stays hidden through a round.
        program.panel->hide();
        WindowStacking::programActivated(false);
        WindowStacking::programActivated(true);
        QVERIFY(!program.panel->isVisible());
        QVERIFY(program.band->isVisible());
        // Shown by the program while inactive, it stays the program's choice.
        WindowStacking::programActivated(false);
        program.band->show();
        WindowStacking::programActivated(true);
        QVERIFY(program.band->isVisible());
    }

    // A press on a window that takes no keyboard (a backdrop the window system never activates)
    // brings its program's panels back.
    void aPressOnAWindowWithoutKeyboardBringsTheProgramBack()
    {
        Program program;
        program.backdrop->hide();
        program.backdrop->setWindowFlag(Qt::WindowDoesNotAcceptFocus);
        program.backdrop->show();
        WindowStacking::programActivated(false);
        QTest::mouseClick(program.photo.get(), Qt::LeftButton);
        QVERIFY(!program.band->isVisible());
        QTest::mouseClick(program.backdrop.get(), Qt::LeftButton);
        QVERIFY(WindowStacking::isProgramActive());
        QVERIFY(program.band->isVisible());
        QVERIFY(program.panel->isVisible());
    }

    // A dialog without an owner belongs to the window the user works in; never to a panel while
    // a photo window is there, never to the backdrop.
    void aDialogWithoutOwnerIsTransientForItsProgramsWindow()
    {
        // Where a dialog without owner places itself when the program has no window.
        QRect alone;
        {
            QDialog reference;
            reference.resize(200, 100);
            reference.show();
            QVERIFY(!reference.windowHandle()->transientParent());
            alone = reference.geometry();
        }
        Program program;
        program.photo->setGeometry(10, 10, 300, 200);
        WindowFrame::becomeMain(program.photo.get());
        program.band->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), program.band.get());
        QDialog dialog;
        dialog.resize(200, 100);
        dialog.show();
        QVERIFY(dialog.windowHandle());
        QCOMPARE(dialog.windowHandle()->transientParent(), program.photo->windowHandle());
        // Placed as without an owner (not moved over the photo window).
        QCOMPARE(dialog.geometry(), alone);
        dialog.hide();
        WindowFrame::resignMain(program.photo.get());

        // Owned by the backdrop, it is given the photo window instead.
        QDialog owned(program.backdrop.get());
        program.photo->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), program.photo.get());
        owned.show();
        QCOMPARE(owned.windowHandle()->transientParent(), program.photo->windowHandle());
    }

    // The menu bar's keys reach the program from any of its windows.
    void theMenuBarsShortcutsServeEveryWindowOfTheProgram()
    {
        Program program;
        QMenuBar bar(program.panel.get());
        QMenu* file = bar.addMenu("File");
        QMenu* recent = file->addMenu("Recent");
        QAction* quit = file->addAction("Quit");
        quit->setShortcut(QKeySequence(Qt::CTRL | Qt::Key_Q));
        QAction* clear = recent->addAction("Clear");
        WindowStacking::serveProgram(bar);
        QCOMPARE(quit->shortcutContext(), Qt::ApplicationShortcut);
        QCOMPARE(clear->shortcutContext(), Qt::ApplicationShortcut);
        bar.show();
        QSignalSpy triggered(quit, &QAction::triggered);
        program.photo->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), program.photo.get());
        QTest::keyClick(program.photo.get(), Qt::Key_Q, Qt::ControlModifier);
        QCOMPARE(triggered.count(), 1);
    }
};

JORV_QTEST_MAIN(WindowStackingTest)
#include "WindowStackingTest.moc"
