// The designer wires the panel dialogs to itself: selecting a page object reaches the effects box
// and its tabs through the object-info updaters, leaving the selection clears them, and the
// fill-effect dialog's host is the controller's open mode, settings and texture categories, and the
// text panels' host its last text and text block records.
#include "ArrangementTestMain.h"
#include "DesignerFixture.h"

#include "app/windows/QUBEffectsBoxController.h"
#include "effects/records/EffectPropertyIds.h"
#include "gallery/QUBGalleryController.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/I_UI_Object_Info_Updater.h"
#include "panels/dialogs/CObj_Info_Updater.h"
#include "panels/dialogs/FillDialogServices.h"
#include "panels/dialogs/NullServices.h"
#include "panels/effects/NullEffectPanels.h"
#include "panels/text/QUBDlgText.h"
#include "panels/text/QUBShapesBoxController.h"
#include "panels/text/TextPanelServices.h"
#include "panels/text/XOLMultiLineTextController.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "settings/CCategoryInfoGrp.h"
#include "settings/CLastBgInfo.h"
#include "settings/CLastTextBlockInfo.h"
#include "settings/CLastTextInfo.h"

#include <QTemporaryDir>

#include <typeinfo>

using jorv::test::designerui::DesignerFixture;

namespace {

// The feather controls of the filter panel, as the box's filter panel.
class FeatherPanel : public NullEffectPanel {
public:
    // Only the last value is kept, so a test sees the final state and not how often the box
    // called.
    void setFeatherEnabled(bool enabled) override { feather = enabled; }
    // Starts as true so that a later false can only come from a setFeatherEnabled(false) call.
    bool feather = true;
};

} // namespace

// Qt Test runs init() before and cleanup() after each test slot, so every test gets its own
// designer and no settings record, selection or panel carries over through the members. The hosts
// are reached through static accessors, which is why the last test checks that they fall back once
// the designer is gone.
class PanelDialogWiringTest : public QObject {
    Q_OBJECT
private slots:
    void init()
    {
        m_designer = std::make_unique<DesignerFixture>();
        QVERIFY(m_designer->start());
        m_box = m_designer->controller().effectsBoxController();
        QVERIFY(m_box);
        auto filter = std::make_unique<FeatherPanel>();
        // The raw pointer has to be taken before the move below, which leaves the unique_ptr
        // empty. From then on the box owns the panel and m_filter only observes it.
        m_filter = filter.get();
        m_box->installPanels(nullptr, nullptr, std::move(filter), nullptr, nullptr);
    }
    void cleanup()
    {
        // The box belongs to the designer's controller, so the borrowed pointer is dropped before
        // its owner is destroyed. If a test has already reset the designer, the second reset does
        // nothing.
        m_box = nullptr;
        m_designer.reset();
    }

    void selectingAShapeBordersItsEffectTabs()
    {
        // The temporary updater lives until the end of the full expression, long enough for the
        // cast result to be tested but not to be kept.
        QVERIFY(dynamic_cast<CShape_Obj_Info_Updater*>(
            ObjectInfoUpdaters::make(ObjectInfoUpdaters::Kind::Shape).get()));
        m_box->enableButtons(true);
        CPaintShape shape(platform::Rect(0, 0, 10, 10), false);
        // Shadow depth is the one effect given a value, so after Select() the shadow tab should
        // show a border while the glow tab stays without one.
        shape.setProperty(EffectProperty::ShadowDepth, 8);
        shape.Select();
        QVERIFY(m_box->otlShadowBtn->showsBorder());
        QVERIFY(!m_box->otlGlowBtn->showsBorder());
        QVERIFY(m_box->otlRotateBtn->isEnabled());

        // The flag is set while the shape is still selected, so it is already in place when
        // deSelect() runs and the feather state is checked.
        shape.m_bIsImage32Bit = false;
        shape.deSelect();
        QVERIFY(!m_box->otlShadowBtn->showsBorder());
        QVERIFY(!m_filter->feather);
    }

    void leavingTheSelectionChoosesTheOutlineTab()
    {
        m_box->enableButtons(true);
        // Glow and outline are first put into the opposite of the expected end state, and the
        // buttons are enabled above, so the checks cannot pass on values that were there from the
        // start.
        m_box->otlGlowBtn->setBorder(true);
        m_box->otlOutlineBtn->setState(0);
        m_designer->controller().parts().toolbar->leaveObject();
        QCOMPARE(m_box->otlOutlineBtn->state(), 1);
        QVERIFY(!m_box->otlGlowBtn->showsBorder());
        // The box is back in its neutral, disabled state.
        QVERIFY(!m_box->otlGlowBtn->isEnabled());
    }

    void theFillDialogAsksTheController()
    {
        IFillDialogHost& host = FillDialogServices::host();
        // typeid on a reference to a polymorphic object gives its dynamic type, so this shows that
        // something other than the null host is installed.
        QVERIFY(typeid(host) != typeid(NullFillDialogHost));
        const int before = host.thumbOpenMode();
        host.setThumbOpenMode(2);
        QCOMPARE(host.thumbOpenMode(), 2);
        host.setThumbOpenMode(before);

        ClrPicker fill;
        // The settings record holds the brush type as a plain number: the rectangular gradient set
        // here is expected back as 3.
        fill.m_BrushType = kBrushRectGradient;
        fill.m_bToCenter = 1;
        fill.m_linearFillMode = 2;
        fill.m_fileName = QStringLiteral("/t.png");
        fill.m_EndColor = {0.0f, 0.0f, 1.0f, 1.0f};
        host.setLastBgInfo(fill);
        // Reads the controller's own record instead of asking the host again, which proves that
        // the picker's values were written through.
        const CLastBgInfo& last = *m_designer->controller().settings().getLastBgInfo();
        QCOMPARE(last.m_nBrushType, 3);
        QCOMPARE(last.m_nToCenter, 1);
        QCOMPARE(last.m_GradientInfo.m_nLinearMode, 2);
        QCOMPARE(last.m_szTextureFile, QStringLiteral("/t.png"));
        // The record's colour is dereferenced so that the colour values are compared, not the
        // handles to them.
        QCOMPARE(*last.m_GradientInfo.m_EndColor, (platform::Color{0.0f, 0.0f, 1.0f, 1.0f}));

        QTemporaryDir folder;
        CCategoryInfoGrp* textures = m_designer->controller().settings().getCategoryGrp(
            CAppInfo::kTextures);
        QVERIFY(textures);
        textures->insertCatInfo(QStringLiteral("Paper"), folder.path(), QStringLiteral("*.png"),
                                false, false);
        const std::optional<TextureCategory> paper = host.textureCategory(QStringLiteral("Paper"));
        QVERIFY(paper);
        QCOMPARE(paper->path, folder.path());
        QCOMPARE(paper->filter, QStringLiteral("*.png"));
        // An unknown name must give an empty optional, not some default category.
        QVERIFY(!host.textureCategory(QStringLiteral("Nothing")));
        host.rememberTextureCategory(0, folder.path());
        QCOMPARE(textures->getLastSelIdx(), 0);
    }

    void theTextPanelsKeepTheSettingsRecords()
    {
        ITextPanelHost& host = TextPanelServices::host();
        QVERIFY(typeid(host) != typeid(NullTextPanelHost));
        // Works on a copy of the current record, so the fields not changed below go back with the
        // values they had.
        LastTextSettings text = *host.lastText();
        text.m_szFontName = QStringLiteral("DejaVu Serif");
        text.m_nFontSize = 40.0f;
        text.m_nShadowDirection = 6;
        text.m_ClrShadow = platform::Color(0, 1, 0, 1);
        host.setLastText(text);
        const CLastTextInfo& lastText = *m_designer->controller().settings().getLastTextInfo();
        QCOMPARE(lastText.m_szFontName, QStringLiteral("DejaVu Serif"));
        QCOMPARE(lastText.m_nFontSize, 40.0f);
        QCOMPARE(lastText.m_nShadowDirection, 6);
        QCOMPARE(*lastText.m_ClrShadow, platform::Color(0, 1, 0, 1));
        // Reading back through the host covers the other direction, from settings to panel.
        QCOMPARE(host.lastText()->m_szFontName, QStringLiteral("DejaVu Serif"));

        LastTextBlockSettings block = *host.lastTextBlock();
        // Checks the starting alignment of 2 first, so the 0 found later must come from
        // setLastTextBlock().
        QCOMPARE(block.m_iTextAlignment, 2);
        block.m_iTextAlignment = 0;
        block.m_fFontSize = 12.0f;
        host.setLastTextBlock(block);
        const CLastTextBlockInfo& lastBlock
            = *m_designer->controller().settings().getLastTextBlockInfo();
        QCOMPARE(lastBlock.getTextAlignment(), 0);
        QCOMPARE(lastBlock.getFontSize(), 12.0f);
    }

    void theGalleryHostsTheShapesBoxAndTextDialogs()
    {
        auto* gallery = dynamic_cast<QUBGalleryController*>(
            m_designer->controller().parts().gallery.get());
        QVERIFY(gallery);
        using Child = QUBGalleryController::ChildPanel;
        QVERIFY(qobject_cast<QUBShapesBoxController*>(gallery->childPanel(Child::Shapes).widget()));
        auto* text = qobject_cast<QUBDlgText*>(gallery->childPanel(Child::Text).widget());
        QVERIFY(text);
        QVERIFY(qobject_cast<XOLMultiLineTextController*>(
            gallery->childPanel(Child::MultiLineText).widget()));

        // The page view's shape tools reach the shapes box's buttons through the gallery.
        gallery->uncheckAllTools();
        // Tool number 3 stands for the circle button. Clearing all tools beforehand makes the 0 of
        // the rectangle button meaningful.
        gallery->setToolButtonOn(3);
        QCOMPARE(gallery->shapesButtonState(QStringLiteral("otlCircleButton")), 1);
        QCOMPARE(gallery->shapesButtonState(QStringLiteral("otlRectButton")), 0);
        gallery->uncheckAllTools();
        QCOMPARE(gallery->shapesButtonState(QStringLiteral("otlCircleButton")), 0);

        gallery->childPanel(Child::Text).disableTextButtons();
        QVERIFY(!text->otlNewText->isEnabled());
        QVERIFY(!text->otlApplyText->isEnabled());
        QVERIFY(!text->otlFillColor->isEnabled());
    }

    void theControllersEndRemovesTheWiring()
    {
        m_box = nullptr;
        // Destroys the designer inside the test body, because the fallback can only be seen after
        // its end. The hosts are fetched after this point, so no reference from the designer's
        // lifetime is used.
        m_designer.reset();
        const IFillDialogHost& host = FillDialogServices::host();
        QVERIFY(typeid(host) == typeid(NullFillDialogHost));
        const ITextPanelHost& textHost = TextPanelServices::host();
        QVERIFY(typeid(textHost) == typeid(NullTextPanelHost));
        // The cast gives null both for an empty result and for an updater of another type, so
        // either one passes.
        QVERIFY(!dynamic_cast<CObj_Info_Updater*>(
            ObjectInfoUpdaters::make(ObjectInfoUpdaters::Kind::Photo).get()));
    }

private:
    // Owns the controller and through it the box; the two raw pointers below are valid only while
    // this is set.
    std::unique_ptr<DesignerFixture> m_designer;
    QUBEffectsBoxController* m_box = nullptr;
    FeatherPanel* m_filter = nullptr;
};

JORV_QTEST_MAIN_1280(PanelDialogWiringTest)
#include "PanelDialogWiringTest.moc"
