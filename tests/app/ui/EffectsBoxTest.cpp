// The effects box: tabs, the panels' enabling and filling, the reset button's enabling and
// reset-all as one undo step.
#include "ArrangementTestMain.h"
#include "DesignerFixture.h"

#include "app/windows/QUBEffectsBoxController.h"
#include "effects/records/EffectPropertyIds.h"
#include "gallery/QUBGalleryController.h"
#include "pageobjects/CPaintShape.h"
#include "panels/effects/NullEffectPanels.h"
#include "panels/effects/QUBColorBalanceBoxController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TECustomSlider.h"
#include "panels/widgets/TextField.h"
#include "platform/Alert.h"
#include "platform/WindowUpdateNotifier.h"

#include <QFrame>
#include <QLabel>

using jorv::test::designerui::DesignerFixture;

namespace {

// An effect panel that records the calls of the box, in one log shared by all five.
class RecordingPanel : public NullEffectPanel {
public:
    // The name becomes the prefix of every log entry. The log is kept by reference, so the list
    // must outlive the panel.
    RecordingPanel(QString name, QStringList& log)
        : m_name(std::move(name))
        , m_log(log)
    {
    }
    // Logged so that a test can tell a return to initial values from a filling with an object's
    // values, which is logged as setValue.
    void setInitialValues() override { m_log << m_name + ".setInitialValues"; }
    void enableControls(bool enable) override
    {
        m_log << m_name + (enable ? ".enable" : ".disable");
    }
    void setValue(CPaintObj*) override { m_log << m_name + ".setValue"; }
    // The entry is logged before the write. Whichever panel is called, the object's shadow depth
    // ends at 0, so a depth of 0 after a reset does not show who cleared it.
    void setProperties(CPaintObj* object) override
    {
        m_log << m_name + ".setProperties";
        // A panel writes its defaults into the object's effect records.
        object->setProperty(EffectProperty::ShadowDepth, 0);
    }

private:
    QString m_name;
    // One list for all five panels keeps their calls in a single sequence, which is what lets the
    // tests check the order between panels and not just within one.
    QStringList& m_log;
};

} // namespace

// Qt Test runs all slots on one object, calling init() before and cleanup() after each test
// function, so whatever a member holds is carried into the next test unless those two reset it.
class EffectsBoxTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<DesignerFixture>();
        QVERIFY(m_designer->start());
        m_box = m_designer->controller().effectsBoxController();
        QVERIFY(m_box);
        // Entries of the previous test are still in the list. Several tests compare the log from
        // its first entry, or expect it empty.
        m_log.clear();
        // The panels are told apart by position: outline, glow, filter, shadow, edit photo. All
        // five arguments have the same type, so two swapped ones would still compile and only put
        // wrong names in the log.
        m_box->installPanels(std::make_unique<RecordingPanel>("outline", m_log),
                             std::make_unique<RecordingPanel>("glow", m_log),
                             std::make_unique<RecordingPanel>("filter", m_log),
                             std::make_unique<RecordingPanel>("shadow", m_log),
                             std::make_unique<RecordingPanel>("editPhoto", m_log));
    }
    void cleanup()
    {
        // This pointer is borrowed from the designer's controller, so it is dropped before the
        // designer goes.
        m_box = nullptr;
        // The tests select shapes of their own stack; the box's pending update must not meet
        // them after the test returned.
        for (auto& [document, view] : m_designer->pages->views)
            view->selected.clear();
        // Must follow the clearing of the selections: the shapes were locals of the test function
        // and are already gone here, while the views still hold their addresses.
        m_designer.reset();
    }

    void sixRadioTabsAndTheirBoxes()
    {
        const QList<QUBuBitmapButton*> tabs{m_box->otlOutlineBtn, m_box->otlGlowBtn,
                                            m_box->otlFilterBtn,  m_box->otlShadowBtn,
                                            m_box->otlBevelBtn,   m_box->otlRotateBtn};
        for (QUBuBitmapButton* tab : tabs)
            QCOMPARE(tab->buttonType(), 2);
        // isHidden() asks for the widget's own hidden state, so it gives a meaningful answer even
        // though this test never shows the window.
        QVERIFY(m_box->otlBevelBox->isHidden());
        QVERIFY(m_box->otlBevelBtn->toolTip().isEmpty());
        QVERIFY(m_box->otlResetAll->toolTip().isEmpty());
        QCOMPARE(m_box->otlGlowBtn->toolTip(), platform::Strings::localized("IDS_GLOW"));
    }

    void aTabClickLeavesExactlyOneTabOn()
    {
        // Nothing is selected in this test, so the tabs are enabled by hand before they are
        // clicked.
        m_box->enableButtons(true);
        const QList<QUBuBitmapButton*> tabs{m_box->otlOutlineBtn, m_box->otlGlowBtn,
                                            m_box->otlFilterBtn,  m_box->otlShadowBtn,
                                            m_box->otlBevelBtn,   m_box->otlRotateBtn};
        for (QUBuBitmapButton* clicked : tabs) {
            // The second click lands on a tab that is already on. It must stay on: were it to
            // toggle off, the sum below would be 0 instead of 1.
            for (int twice = 0; twice < 2; ++twice) {
                clicked->click();
                int on = 0;
                for (QUBuBitmapButton* tab : tabs)
                    on += tab->state();
                QCOMPARE(on, 1);
                // Together with the sum of 1 this proves that the tab left on is the clicked one
                // and not a neighbour.
                QCOMPARE(clicked->state(), 1);
            }
        }
    }

    void tabsShowTheirBoxAndTheBevelBoxGoesWithTheNextTab()
    {
        m_box->enableButtons(true);
        m_box->otlShadowBtn->click();
        QVERIFY(!m_box->otlShadowBox->isHidden());
        // The bevel box is left out of this list; it gets its own checks in the next two clicks.
        for (QFrame* other :
             {m_box->otlOutlineBox, m_box->otlGlowBox, m_box->otlFilterBox, m_box->otlRotateBox})
            QVERIFY(other->isHidden());
        m_box->otlBevelBtn->click();
        QVERIFY(!m_box->otlBevelBox->isHidden());
        QVERIFY(m_box->otlShadowBox->isHidden());
        m_box->otlGlowBtn->click();
        QVERIFY(!m_box->otlGlowBox->isHidden());
        // The empty bevel box would lie over the glow panel and take its clicks.
        QVERIFY(m_box->otlBevelBox->isHidden());
        // Its tab is not offered at all.
        QVERIFY(!m_box->otlBevelBtn->isVisibleTo(m_box->otlBevelBtn->window()));
        // An unknown title changes nothing.
        m_box->showBox("Emboss");
        // The glow tab was clicked last, so the shadow box was already hidden before the unknown
        // title was passed.
        QVERIFY(m_box->otlShadowBox->isHidden());
    }

    void selectionEnablesAndFillsThePanels()
    {
        CPaintShape shape(platform::Rect(0, 0, 10, 10), false);
        m_box->setValue(&shape);
        // The whole log is compared, so these ten calls are the only ones: every panel is enabled
        // before the first is filled. The two rounds differ in order, with shadow last when
        // enabling but third when filling.
        QCOMPARE(m_log,
                 QStringList({"outline.enable", "glow.enable", "filter.enable", "editPhoto.enable",
                              "shadow.enable", "outline.setValue", "glow.setValue",
                              "shadow.setValue", "filter.setValue", "editPhoto.setValue"}));
        QVERIFY(m_box->otlRotateBtn->isEnabled());
        // Emptied so that position 0 below is the first call made by deselect().
        m_log.clear();
        m_box->deselect();
        // The five returns to initial values come first, so the disabling checked further down can
        // only follow them. Its order among the panels is left open.
        QCOMPARE(m_log.mid(0, 5),
                 QStringList({"outline.setInitialValues", "glow.setInitialValues",
                              "filter.setInitialValues", "shadow.setInitialValues",
                              "editPhoto.setInitialValues"}));
        QVERIFY(!m_box->otlRotateBtn->isEnabled());
        QVERIFY(m_log.contains("shadow.disable"));
    }

    void theResetButtonFollowsTheLastSelectedObject()
    {
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        CPaintShape a(platform::Rect(0, 0, 10, 10), false);
        CPaintShape b(platform::Rect(0, 0, 10, 10), false);
        // Only a carries the flag, so the order of the selection alone decides the two results
        // below: with a, b the last object is b and the button is off; with b, a the last is a and
        // it is on.
        a.m_bPropertyApplied = true;
        m_designer->pages->view(document)->selected = {&a, &b};
        m_box->onUpdateReset();
        QVERIFY(!m_box->otlResetAll->isEnabled());
        m_designer->pages->view(document)->selected = {&b, &a};
        m_box->onUpdateReset();
        QVERIFY(m_box->otlResetAll->isEnabled());
        // Crop mode: off whatever the selection.
        document->editMode = 1;
        // The selection still ends with a, for which the button was just on, so only the edit mode
        // can switch it off. The notifier is used instead of a direct call, which also proves that
        // the box takes part in the general update.
        platform::WindowUpdateNotifier::shared()->updateNow();
        QVERIFY(!m_box->otlResetAll->isEnabled());
    }

    void noToTheQuestionChangesNothing()
    {
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        CPaintShape shape(platform::Rect(0, 0, 10, 10), false);
        shape.setProperty(EffectProperty::ShadowDepth, 7);
        m_designer->pages->view(document)->selected = {&shape};
        // The hook answers the question with its alternate button, which the records below show to
        // be No.
        platform::AlertTestHook alerts(platform::Alert::AlternateReturn);
        // Enabled by hand so that the click reaches the handler through the button itself; the
        // other reset tests call the handler directly.
        m_box->otlResetAll->setEnabled(true);
        m_box->otlResetAll->click();
        QCOMPARE(alerts.count(), 1);
        QCOMPARE(alerts.records()[0].request.textKey, QString("IDS_FX_RESET_PROPERTIES"));
        QVERIFY(alerts.records()[0].request.style == platform::AlertStyle::Question);
        QCOMPARE(alerts.records()[0].request.titleKey, QString("IDS_TITLE_REMOVE_EFFECTS"));
        QCOMPARE(alerts.records()[0].defaultButton, QString("Yes"));
        QCOMPARE(alerts.records()[0].alternateButton, QString("No"));
        QVERIFY(document->steps.pushed.empty());
        // The recording panels would have written 0 here, so the 7 shows that none of them was
        // asked to write its defaults.
        QCOMPARE(shape.getIntPropertyValue(EffectProperty::ShadowDepth), 7);
        QVERIFY(m_log.isEmpty());
    }

    void yesWithAnEmptySelectionPushesAStepOfNoAction()
    {
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        m_box->onBnClickedButReset();
        // One entry of value 0 means that a single step was pushed and that it holds no actions.
        // The view is still redrawn once.
        QCOMPARE(document->steps.pushed, std::vector<int>{0});
        QVERIFY(document->steps.actionIds.empty());
        QCOMPARE(m_designer->pages->view(document)->count("setNeedsDisplay:"), 1);
    }

    void resetAllIsOneStepAndRemovesTheEffectsBeforeRecording()
    {
        jorv::test::FakeDocument* document = m_designer->addPage(0);
        CPaintShape a(platform::Rect(0, 0, 10, 10), false);
        CPaintShape b(platform::Rect(20, 0, 10, 10), false);
        for (CPaintShape* shape : {&a, &b}) {
            shape->setProperty(EffectProperty::ShadowDepth, 7);
            // The rotation is the value to watch. The recording panels set the shadow depth to 0
            // themselves but never touch the rotation, so a fall from 30 to 0 must come from the
            // box.
            shape->setProperty(EffectProperty::RotationAngle, 30);
        }
        m_designer->pages->view(document)->selected = {&a, &b};
        std::vector<int> depthsWhenDone;
        std::vector<CPaintObj*> order;
        // Called as each action is done, so it catches the object's state at that moment and not
        // after the whole reset. Despite its name, depthsWhenDone collects rotation angles.
        document->steps.onDo = [&](CPaintObj& object) {
            order.push_back(&object);
            depthsWhenDone.push_back(object.getIntPropertyValue(EffectProperty::RotationAngle));
        };
        platform::AlertTestHook alerts(platform::Alert::DefaultReturn);
        m_box->onBnClickedButReset();
        // One entry of value 2: both objects share a single step, with one action each, so one
        // undo covers them together.
        QCOMPARE(document->steps.pushed, std::vector<int>{2});
        QCOMPARE(document->steps.actionIds, (std::vector<int>{33021, 33021}));
        // Last selected first.
        QCOMPARE(order, (std::vector<CPaintObj*>{&b, &a}));
        // The after-state the action records has no effects left.
        QCOMPARE(depthsWhenDone, (std::vector<int>{0, 0}));
        QCOMPARE(a.getIntPropertyValue(EffectProperty::RotationAngle), 0);
        // The panels wrote their defaults in the order outline, edit photo, filter, shadow, glow.
        QCOMPARE(m_log.mid(0, 10),
                 QStringList({"outline.setInitialValues", "outline.setProperties",
                              "editPhoto.setInitialValues", "editPhoto.setProperties",
                              "filter.setInitialValues", "filter.setProperties",
                              "shadow.setInitialValues", "shadow.setProperties",
                              "glow.setInitialValues", "glow.setProperties"}));
    }

    void closingTheWindowClearsTheVisibleFlag()
    {
        QUBController& c = m_designer->controller();
        // The window is shown directly here and not by the menu command, so the flag is set by
        // hand to give the closing something to clear.
        c.panelState().m_bIsEffectsBoxVisible = true;
        m_box->window()->show();
        m_box->window()->close();
        QVERIFY(!c.panelState().m_bIsEffectsBoxVisible);
    }

    void theEffectsCommandShowsAndHidesTheBox()
    {
        QUBController& c = m_designer->controller();
        QVERIFY(c.performMenuAction("onEffectsMenuClk:"));
        QVERIFY(m_box->window()->isVisible());
        QVERIFY(c.panelState().m_bIsEffectsBoxVisible);
        QCOMPARE(c.parts().gallery->buttonState("btmParentButtonEffectsToggle"), 1);
        // Closing the box switches the gallery's toggle off.
        m_box->window()->close();
        QVERIFY(!c.panelState().m_bIsEffectsBoxVisible);
        QCOMPARE(c.parts().gallery->buttonState("btmParentButtonEffectsToggle"), 0);
        // After the window was closed by hand the command must show the box again, and the next
        // one must hide it. Both ways of hiding, closing and command, have to leave the flag
        // cleared.
        c.performMenuAction("onEffectsMenuClk:");
        QVERIFY(m_box->window()->isVisible());
        c.performMenuAction("onEffectsMenuClk:");
        QVERIFY(!m_box->window()->isVisible());
        QVERIFY(!c.panelState().m_bIsEffectsBoxVisible);
    }

    void theDesignerShowsItsEffectPanelsInTheirBoxes()
    {
        // A second designer is needed because init() replaced the panels of the first with
        // recording ones. Here installPanels() is not called, so the designer's own panels are
        // found.
        auto designer = std::make_unique<DesignerFixture>();
        // The first designer is gone before the second one starts, and m_box, which pointed into
        // it, is cleared with it.
        m_designer.reset();
        m_box = nullptr;
        QVERIFY(designer->start());
        QUBEffectsBoxController* box = designer->controller().effectsBoxController();
        const std::pair<QFrame*, const char*> panels[] = {
            {box->otlOutlineBox, "CDlgFXOutline"},         {box->otlGlowBox, "CDlgFXGlow"},
            {box->otlFilterBox, "QUBFilterPhoto"},         {box->otlShadowBox, "QUBEffectsShadow"},
            {box->otlRotateBox, "QUBEditPhotoController"},
        };
        // The name is passed as the failure message too, so a failing check tells which of the
        // five panels is concerned.
        for (const auto& [frame, name] : panels) {
            QVERIFY2(frame->findChild<QWidget*>(name), name);
            QVERIFY2(!frame->findChild<QLabel*>("placeholder"), name);
        }
        QCOMPARE(box->dlgFilterPhoto()->widget()->objectName(), QString("QUBFilterPhoto"));
        // Handed over because cleanup() goes through the views of m_designer and needs a designer
        // there. m_box stays null, so this test uses its local box.
        m_designer = std::move(designer);
    }

    void theGallerysColourPageShowsAnObjectsColourBalance()
    {
        auto* gallery = dynamic_cast<QUBGalleryController*>(
            m_designer->controller().parts().gallery.get());
        QVERIFY(gallery);
        auto* panel = qobject_cast<QUBColorBalanceBoxController*>(
            gallery->childPanel(QUBGalleryController::ChildPanel::ColorBalance).widget());
        QVERIFY(panel);
        // The panel must sit inside the gallery's window and not be a window of its own.
        QVERIFY(gallery->window()->isAncestorOf(panel));
        CPaintShape shape(platform::Rect(0, 0, 10, 10), false);
        shape.setProperty(EffectProperty::ColorGamma, 4);
        shape.setProperty(EffectProperty::ColorGreyscale, 1);
        // The object's records are read into the controls: gamma 4 has to arrive both as the value
        // and as the text "4" of its field, and greyscale 1 as a ticked box.
        gallery->setColorBalanceObject(&shape);
        QCOMPARE(panel->value(panel->m_nGama), 4);
        QCOMPARE(panel->field(panel->m_nGama)->text(), QString("4"));
        QVERIFY(panel->otlGrayscale->isChecked());
    }

private:
    std::unique_ptr<DesignerFixture> m_designer;
    // Not owned. Valid from init() until the designer it came from is destroyed.
    QUBEffectsBoxController* m_box = nullptr;
    QStringList m_log;
};

// The moc output is included below because a class with Q_OBJECT is defined in this source file
// and not in a header.
JORV_QTEST_MAIN_1280(EffectsBoxTest)
#include "EffectsBoxTest.moc"
