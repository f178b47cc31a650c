// The panels of the real designer on the offscreen screen as a user meets them: the colour
// balance stays on the screen and closes again, a click into a panel's field takes the keyboard
// and the value then typed replaces the one shown, the keyboard works after the album closed, and the storyboard's delete question names pages by
// their numbers.
#include "RealPagesFixture.h"
#include "TestEnvironment.h"

#include "albumsetup/CDlgOpenAlbum.h"
#include "app/windows/QUBEffectsBoxController.h"
#include "gallery/QUBGalleryController.h"
#include "gallery/QUBStoryBoardController.h"
#include "panels/effects/QUBEffectsShadow.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TextField.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageview/document/QUBDocument.h"
#include "platform/Alert.h"
#include "thumbctrl/QUBMacThumbnailMatrix.h"
#include "thumbctrl/QUBThumbListCtrl.h"

#include <QAction>
#include <QApplication>
#include <QLineEdit>
#include <QScreen>
#include <QScrollArea>
#include <QScrollBar>

using jorv::test::designerui::RealPagesFixture;
using jorv::test::designerui::whenShown;

class PanelWindowsTest : public QObject {
    Q_OBJECT

private:
    std::unique_ptr<RealPagesFixture> m_designer;

    QUBController& controller() { return m_designer->controller(); }
    QUBGalleryController& gallery()
    {
        return *dynamic_cast<QUBGalleryController*>(controller().parts().gallery.get());
    }
    QUBDocument* page() { return dynamic_cast<QUBDocument*>(controller().getActiveDoc()); }

    // The page's shape, selected as a click on it selects it.
    void selectTheShape()
    {
        QUBDrawView* view = m_designer->pageView();
        QVERIFY(page() && !page()->getObjects().empty());
        QTest::mouseClick(view, Qt::LeftButton, {},
                          m_designer->widgetPoint(jorv::test::albummaker::kShape.mid()));
        QTRY_COMPARE(view->selection().size(), std::size_t(1));
    }

    static QRect screenArea() { return QGuiApplication::primaryScreen()->availableGeometry(); }

private slots:
    void init()
    {
        m_designer = std::make_unique<RealPagesFixture>();
        QVERIFY(m_designer->startDesigner(4));
        QVERIFY(m_designer->openAlbum());
    }
    void cleanup()
    {
        platform::AlertTestHook quiet(platform::Alert::AlternateReturn);
        controller().setModifiedFlagOfAlbum(2);
        m_designer.reset();
    }

    void theColourBalanceStaysOnTheScreenAndClosesAgain()
    {
        // The colour balance works on a photo: one is placed, and so selected.
        QVERIFY(m_designer->pageView()->creatPlacePhoto(jorv::test::resourcesPath("H.jpg"),
                                                        QStringLiteral("Photo")));
        QTRY_COMPARE(m_designer->pageView()->selection().size(), std::size_t(1));
        QWidget* window = controller().windows().gallery;
        QVERIFY(window && window->isVisible());
        QUBuBitmapButton* balance = gallery().button(QStringLiteral("btmParentButtonColorBal"));
        QTest::mouseClick(balance, Qt::LeftButton);
        QVERIFY(gallery().isChildVisible(QUBGalleryController::ChildView::ColorBox));
        QApplication::processEvents();
        // The whole panel and its tool buttons lie on the screen.
        QVERIFY2(screenArea().contains(window->frameGeometry()),
                 qPrintable(QString("%1,%2 %3x%4")
                                .arg(window->frameGeometry().x())
                                .arg(window->frameGeometry().y())
                                .arg(window->frameGeometry().width())
                                .arg(window->frameGeometry().height())));
        for (const char* name : {"btmParentButtonShapes", "btmParentButtonText",
                                 "btmParentButtonMultiLineText", "btmParentButtonColorBal"}) {
            QWidget* button = gallery().button(QString::fromLatin1(name));
            const QRect onScreen(button->mapToGlobal(QPoint(0, 0)), button->size());
            QVERIFY2(button->isVisible() && screenArea().contains(onScreen), name);
        }
        // A second click on its button takes the colour balance away again.
        QTest::mouseClick(balance, Qt::LeftButton);
        QVERIFY(!gallery().isChildVisible(QUBGalleryController::ChildView::ColorBox));
        QVERIFY(gallery().isChildVisible(QUBGalleryController::ChildView::Gallery));
        QCOMPARE(balance->state(), 0);
    }

    // The multi-line text box lies whole in the gallery panel's strip, on a screen as wide as
    // this one and on one of 1024 points: no row of it hides below the strip (the screen's
    // edge), to be scrolled to.
    void theMultiLineTextBoxFitsThePanelWithoutScrolling()
    {
        QWidget* window = controller().windows().gallery;
        QVERIFY(window && window->isVisible());
        QTest::mouseClick(gallery().button(QStringLiteral("btmParentButtonMultiLineText")),
                          Qt::LeftButton);
        QVERIFY(gallery().isChildVisible(QUBGalleryController::ChildView::MultiLineTextBox));
        auto* strip = window->findChild<QScrollArea*>(QStringLiteral("childViews"));
        auto* box = window->findChild<QWidget*>(QStringLiteral("otlMultiLineTextBox"));
        QVERIFY(strip && box);
        for (const int width : {window->width(), 1024}) {
            window->resize(width, window->height());
            QApplication::processEvents();
            QCOMPARE(strip->verticalScrollBar()->maximum(), 0);
            const QRect shown = strip->viewport()->rect();
            for (QWidget* control : box->findChildren<QWidget*>()) {
                if (!control->isVisible() || control->isWindow())
                    continue;
                const QRect at(control->mapTo(strip->viewport(), QPoint(0, 0)), control->size());
                QVERIFY2(shown.contains(at), control->metaObject()->className());
            }
        }
    }

    void aClickIntoAPanelsFieldTakesTheKeyboard()
    {
        selectTheShape();
        QWidget* pageWindow = m_designer->pageView()->window();
        pageWindow->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), pageWindow);
        QUBEffectsBoxController* box = controller().effectsBoxController();
        QWidget* effects = controller().windows().effectsBox;
        QVERIFY(box && effects);
        effects->show();
        QTest::mouseClick(box->otlShadowBtn, Qt::LeftButton);
        QLineEdit* field = nullptr;
        for (QLineEdit* candidate : box->otlShadowBox->findChildren<QLineEdit*>())
            if (candidate->isVisible() && candidate->isEnabled() && !candidate->isReadOnly())
                field = candidate;
        QVERIFY(field);
        QTest::mouseClick(field, Qt::LeftButton);
        // The keys the user types now go to the field, not to the page behind it.
        QTRY_COMPARE(QApplication::activeWindow(), effects);
        QCOMPARE(QApplication::focusWidget(), field);
        // A click on a button of the panel leaves the keyboard where it is.
        pageWindow->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), pageWindow);
        QTest::mouseClick(box->otlGlowBtn, Qt::LeftButton);
        QCOMPARE(QApplication::activeWindow(), pageWindow);
    }

    void theValueTypedAfterTheFirstClickIntoAFieldReplacesTheShownOne()
    {
        selectTheShape();
        QWidget* pageWindow = m_designer->pageView()->window();
        pageWindow->activateWindow();
        QTRY_COMPARE(QApplication::activeWindow(), pageWindow);
        QUBEffectsBoxController* box = controller().effectsBoxController();
        controller().windows().effectsBox->show();
        QTest::mouseClick(box->otlShadowBtn, Qt::LeftButton);
        auto* shadow = box->otlShadowBox->findChild<QUBEffectsShadow*>();
        QVERIFY(shadow);
        TextField* softness = shadow->field(shadow->m_nSoftness);
        QCOMPARE(softness->text(), QStringLiteral("0"));
        // The click goes down before the shown value, at the field's left.
        QTest::mouseClick(softness, Qt::LeftButton, {}, QPoint(3, softness->height() / 2));
        QTest::keyClicks(softness, "25");
        QTest::keyClick(softness, Qt::Key_Return);
        QCOMPARE(softness->text(), QStringLiteral("25"));
        const undo::PaintObjPtr& shape = page()->getObjects().front();
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::ShadowSoftness), 25);
        // Back in the field, a click puts the caret where it goes: the value is edited.
        QTest::mouseClick(softness, Qt::LeftButton, {}, QPoint(3, softness->height() / 2));
        QTest::mouseClick(softness, Qt::LeftButton, {},
                          QPoint(softness->width() - 2, softness->height() / 2));
        QTest::keyClick(softness, Qt::Key_Backspace);
        QTest::keyClick(softness, Qt::Key_Return);
        QCOMPARE(shape->getIntPropertyValue(EffectProperty::ShadowSoftness), 2);
    }

    void theMenusKeysWorkRightAfterTheAlbumClosed()
    {
        {
            platform::AlertTestHook yes(platform::Alert::DefaultReturn);
            QVERIFY(m_designer->trigger(QStringLiteral("closeAlbum:")));
        }
        QTRY_VERIFY(m_designer->pageView() == nullptr);
        // No click: Ctrl+O goes to the window that has the keyboard and opens the dialog.
        QTRY_VERIFY(QApplication::activeWindow() != nullptr);
        bool opened = false;
        whenShown<CDlgOpenAlbum>([&opened](CDlgOpenAlbum& dialog) {
            opened = true;
            dialog.reject();
        });
        QTest::keyClick(QApplication::activeWindow(), Qt::Key_O, Qt::ControlModifier);
        QTRY_VERIFY(opened);
    }

    void theDeleteQuestionNamesThePageByItsNumber()
    {
        CAlbumManager* album = controller().album();
        QVERIFY(album);
        // The storyboard's Delete asks about the page the user picked, by its number.
        auto* storyboard = dynamic_cast<QUBStoryBoardController*>(
            controller().parts().storyboard.get());
        QVERIFY(storyboard);
        thumbctrl::QUBThumbListCtrl* pages = storyboard->pageList();
        QTRY_COMPARE(pages->getTotalCount(), 4);
        QTest::mouseClick(pages->getThumbnailMatrix(), Qt::LeftButton, {},
                          pages->getItemRect(2).center());
        QStringList asked;
        platform::AlertTestHook no([&asked](const platform::AlertRecord& alert) {
            asked << alert.text;
            return platform::Alert::AlternateReturn;
        });
        storyboard->deleteAction()->trigger();
        QCOMPARE(asked, QStringList{"Do you really want to delete page 3?"});
        QCOMPARE(album->getNoOfAlbumPages(), 4);
    }
};

JORV_QTEST_MAIN(PanelWindowsTest)
#include "PanelWindowsTest.moc"
