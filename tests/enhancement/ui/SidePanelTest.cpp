// The side panel in the running enhancement tool: inverting the selection mask, showing and
// hiding the settings panel, converting regions as one step, "msk" files in the "Mask" place (a
// cancelled load, a round trip, a typed name), alpha invert, the lasso box's load, convert and
// mask view through the menu, and the capture flag that holds the guarded commands back.
#include "TestEnvironment.h"

#include "enhancement/CEnhancementApp.h"
#include "enhancement/EnhancementAssembly.h"
#include "enhancement/QUBMacEnhancementController.h"
#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/modes/CAppModeManager.h"
#include "enhancement/panels/QUBMacColourCorrectionSettingsController.h"
#include "enhancement/panels/QUBMacEnhancementSidebarController.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/view/QUBDrawView.h"
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"
#include "platform/EnhancementTempFile.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "UndoManager/core/CUndoManager.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "platform/Alert.h"
#include "platform/Places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QGroupBox>
#include <QtTest>

using namespace enhancement;
using Side = QUBMacEnhancementSidebarController;

namespace {

// The running program on a small photo; the side panel's file panels answer what the test says
// (nothing: cancelled) and count their runs.
struct SideScene {
    // Declared first, the folder is destroyed last, after everything that keeps files in it.
    jorv::test::TempDir folder;
    std::unique_ptr<EnhancementAssembly> assembly;
    // Points into the assembly, which owns the controller, and so is only valid as long as the
    // assembly lives.
    QUBMacEnhancementController* controller = nullptr;
    std::optional<QString> panelAnswer;
    int panelRuns = 0;

    // The order matters: the photo and the "tempfile" that names it must be written before the
    // launch reads them, and the file panel runner is in place before any command could open a
    // real dialog and block the test.
    SideScene()
    {
        auto photo = QUBMacCMBitmap::createBitmapImageRep(nullptr, 48, 32, 8, 3, false, 48 * 3, 24);
        // The product is cut to a byte, so the values run 0, 7, 14 up to 252 and then wrap to 3.
        // This gives a photo with changing pixels instead of a flat one.
        for (long i = 0; i < long(photo->byteCount()); ++i)
            photo->bitmapData()[i] = std::uint8_t(i * 7);
        const QString path = folder.path() + QStringLiteral("/photo.png");
        photo->saveImageToFile(path, QUBMacCMBitmap::kFormatPNG, 100);
        platform::EnhancementTempFile::write(path, folder.path());
        assembly = std::make_unique<EnhancementAssembly>(folder.path(), folder.path(),
                                                         folder.path());
        controller = &assembly->controller();
        // The runner is static and captures this scene. It reads panelAnswer at each call, so a
        // test can change the answer between two commands.
        Side::setFilePanelRunner([this](Side::FilePanel, const QString&) {
            ++panelRuns;
            return panelAnswer;
        });
        // A constructor cannot make a test fail through QVERIFY, and without an open photo the
        // accessors below would have no document or window to return, so the program stops here.
        if (!controller->applicationWillFinishLaunching())
            qFatal("the photo did not open");
        controller->applicationDidFinishLaunching();
    }
    // The runner goes first because it holds a pointer to this scene. The controller pointer is
    // cleared before the assembly that owns its target is destroyed.
    ~SideScene()
    {
        Side::setFilePanelRunner({});
        controller = nullptr;
        assembly.reset();
    }
    Side& side() const { return *controller->sidePanel(); }
    QUBMacEnhancementDocument& document() const { return *controller->document(); }
    QUBDrawView& view() const { return *controller->documentWindow()->otlDrawView(); }
    // The shape is marked as a colour-correction region but not yet converted: m_blcanColorCorrect
    // stays 0 until the convert command sets it. The document owns the shape, so the pointer must
    // not be used once it has been removed there.
    CDrawRect* addRegion(const platform::Rect& position) const
    {
        auto shape = std::make_unique<CDrawRect>();
        shape->m_position = position;
        shape->m_blColorCorrection = 1;
        return static_cast<CDrawRect*>(document().addDrawObject(std::move(shape)));
    }
    long steps() const { return gUndoManager->GetStackSize(&document(), UNDO); }
};

// A 3 × 2 RGB mask: black, white, a grey (partly selected) pixel on the first row.
QUBMacCMBitmap partlySelectedMask()
{
    // A row is 12 bytes long although three RGB pixels need only 9, so code that ignores
    // bytesPerRow would read the second row from the wrong place. Filling everything with 0 first
    // leaves that second row black.
    auto mask = QUBMacCMBitmap::createBitmapImageRep(nullptr, 3, 2, 8, 3, false, 12, 24);
    std::fill(mask->bitmapData(), mask->bitmapData() + mask->byteCount(), std::uint8_t(0));
    std::fill(mask->bitmapData() + 3, mask->bitmapData() + 6, std::uint8_t(255));
    std::fill(mask->bitmapData() + 6, mask->bitmapData() + 9, std::uint8_t(128));
    // The bitmap is returned by value, as the unique_ptr that owns the original ends with this
    // function.
    return QUBMacCMBitmap(*mask);
}

// Without an active tool the answer is -1, so that a comparison with an expected tool fails in the
// test instead of crashing on a null pointer.
int activeTool()
{
    const CDrawTool* tool
        = QUBMacEnhancementDocument::current()->app().GetTheTools().GetActiveTool();
    return tool ? int(tool->mDrawAction()) : -1;
}

// Rows are counted in memory order, with y = 0 at the start of the buffer, and three bytes per
// pixel are assumed. Stepping by bytesPerRow skips the padding of the mask above.
std::array<int, 3> maskPixel(const QUBMacCMBitmap& mask, int x, int y)
{
    const std::uint8_t* p = mask.bitmapData() + y * mask.bytesPerRow() + x * 3;
    return {p[0], p[1], p[2]};
}

} // namespace

// Each test starts the whole program anew in its own folder, so flags, button states and undo
// steps begin at their starting values and the tests can run in any order.
class SidePanelTest : public QObject {
    Q_OBJECT

private slots:
    void startsWithTheColourCorrectionBoxAndThePen()
    {
        SideScene scene;
        Side& side = scene.side();
        // The app knows the panel only through its interface. The cast turns the panel's address
        // into that of its interface part, so that both sides of the comparison have the same
        // type.
        QCOMPARE(&scene.controller->app().panels().sidebar,
                 static_cast<IEnhancementSidebar*>(&side));
        QVERIFY(side.isVisible());
        QVERIFY(side.otlEnhTools->isVisible());
        QVERIFY(!side.otlLassoTools->isVisible());
        QCOMPARE(side.otlPen->state(), 1);
        // These commands have nothing to work on yet. The other tests show what turns some of them
        // on: selecting a region for convert, a load for save, a conversion for otlSelSH.
        for (QUBuBitmapButton* off :
             {side.otlConvSelE, side.otlSaveSelE, side.otlSelSH, side.otlInvSel, side.otlViewMask})
            QVERIFY(!off->isEnabled());
        // The settings panel's button works in colour correction from the start, as the menu.
        QVERIFY(side.otlShowProp->isEnabled());
        QCOMPARE(side.palette().color(QPalette::Window).red(), 189);
        // Laid out down the left, beside the document window.
        QVERIFY(side.geometry().right() <= scene.controller->documentWindow()->geometry().left());
    }

    void invertingTwiceGivesPureBlackAndWhite()
    {
        SideScene scene;
        Side& side = scene.side();
        QUBMacEnhancementDocument& document = scene.document();
        const QUBMacCMBitmap mask = partlySelectedMask();
        document.setmBmpSelImage(&mask);
        // Without traced regions only the button and the flag change.
        side.onInvertSelectionSelected();
        // The flag flips at every call, with or without regions, so it goes true here, false after
        // the second call and true after the third. The black first pixel shows that the mask
        // itself was left alone.
        QVERIFY(side.m_bIvert());
        QCOMPARE(maskPixel(*document.selectionMask(), 0, 0), (std::array{0, 0, 0}));

        document.setRegions({{{0, 0}, {1, 0}, {1, 1}}});
        side.onInvertSelectionSelected();
        QVERIFY(!side.m_bIvert());
        // Every pixel of the mask is inverted, not only those within the outline. The partly
        // selected 128 becomes 0 and not 127, so the result holds pure black and white only.
        QCOMPARE(maskPixel(*document.selectionMask(), 0, 0), (std::array{255, 255, 255}));
        QCOMPARE(maskPixel(*document.selectionMask(), 1, 0), (std::array{0, 0, 0}));
        QCOMPARE(maskPixel(*document.selectionMask(), 2, 0), (std::array{0, 0, 0}));
        QVERIFY(scene.view().outlineRunning());

        // The outline is set again so that the second inversion finds regions whatever the first
        // one left behind.
        document.setRegions({{{0, 0}, {1, 0}, {1, 1}}});
        side.onInvertSelectionSelected();
        QCOMPARE(maskPixel(*document.selectionMask(), 0, 0), (std::array{0, 0, 0}));
        QCOMPARE(maskPixel(*document.selectionMask(), 1, 0), (std::array{255, 255, 255}));
        // The grey pixel went from 128 to 0 and now to 255, so inverting twice does not bring back
        // a partly selected pixel. Pixels that were black or white from the start do return to
        // their old value.
        QCOMPARE(maskPixel(*document.selectionMask(), 2, 0), (std::array{255, 255, 255}));
        QCOMPARE(maskPixel(*document.selectionMask(), 2, 1), (std::array{0, 0, 0}));
    }

    void showPropertiesHidesAndThenShowsThePanel()
    {
        // Colour correction starts with its settings panel shown.
        SideScene scene;
        Side& side = scene.side();
        QUBMacColourCorrectionSettingsController* settings = scene.controller->colourPanel();
        QVERIFY(settings->isVisible());
        QCOMPARE(scene.controller->colordlg(), 1);
        // The click goes to the real button, so its connection to the panel is tested along with
        // the command. The panel's visibility, the button's state and the controller's colordlg
        // value must change together.
        QTest::mouseClick(side.otlShowProp, Qt::LeftButton);
        QVERIFY(!settings->isVisible());
        QCOMPARE(side.otlShowProp->state(), 0);
        QCOMPARE(scene.controller->colordlg(), 0);

        QTest::mouseClick(side.otlShowProp, Qt::LeftButton);
        QVERIFY(settings->isVisible());
        // The panel and the dialog inside it are checked separately, as a visible frame alone
        // would not prove that its content came back.
        QVERIFY(settings->otlColorDialog()->isVisible());
        QCOMPARE(side.otlShowProp->state(), 1);
        QCOMPARE(scene.controller->colordlg(), 1);
        // The document window keeps room for the panel.
        QVERIFY(!settings->geometry().intersects(scene.controller->documentWindow()->geometry()));
    }

    void convertTogglesTheSelectedRegionsCorrectionAsOneStep()
    {
        SideScene scene;
        Side& side = scene.side();
        CDrawRect* region = scene.addRegion(platform::Rect(4, 4, 12, 10));
        scene.view().select(region, false);
        // Selecting the region is enough to allow converting. The button, the panel's status value
        // and the menu must agree, since the same command can be reached through either of them.
        QVERIFY(side.otlConvSelE->isEnabled());
        QCOMPARE(side.m_iConvertStat, 1);
        QVERIFY(scene.controller->validateMenuItem(QStringLiteral("doConvertSelection:")));

        // The count is taken after the region was added, so that only the steps of the conversion
        // itself are measured.
        const long before = scene.steps();
        scene.controller->performMenuAction(QStringLiteral("doConvertSelection:"));
        QCOMPARE(int(region->m_blcanColorCorrect), 1);
        QVERIFY(region->m_pPhoto);
        // The conversion also brings the background region, yet it must cost the user a single
        // undo step.
        QCOMPARE(scene.steps(), before + 1);
        QCOMPARE(side.m_iConvert, 1);
        QCOMPARE(side.m_iEnhSaveSel, 1);
        QVERIFY(side.otlSelSH->isEnabled());
        // The background region came with it, and the region commands of the panel.
        QCOMPARE(side.m_iSHSel, 1);
        QVERIFY(side.otlSaveSelE->isEnabled());

        scene.view().onEditUndo();
        QCOMPARE(int(region->m_blcanColorCorrect), 0);
        // Undo has to take back the region's photo along with the flag, or the region would be
        // left half converted.
        QVERIFY(!region->m_pPhoto);
    }

    void aCancelledLoadStillEnablesSaving()
    {
        SideScene scene;
        Side& side = scene.side();
        QVERIFY(!scene.controller->validateMenuItem(QStringLiteral("doSaveSelection:")));
        // No answer was set, so the runner returns an empty optional, which stands for a cancelled
        // panel. The run count proves that the panel was really asked and the command did not stop
        // earlier.
        scene.controller->performMenuAction(QStringLiteral("doLoadSelection:"));
        QCOMPARE(scene.panelRuns, 1);
        QVERIFY(side.otlSaveSelE->isEnabled());
        QCOMPARE(side.m_iEnhSaveSel, 1);
        QVERIFY(scene.controller->validateMenuItem(QStringLiteral("doSaveSelection:")));
        // Then the select tool.
        QCOMPARE(activeTool(), int(drawAction::select));
        QVERIFY(scene.document().getObjects().empty());
    }

    void aSavedSelectionLoadsBackAsTheSameShapes()
    {
        SideScene scene;
        Side& side = scene.side();
        CDrawRect* first = scene.addRegion(platform::Rect(2, 3, 10, 8));
        // This is the ellipse, while the second region keeps the default shape. The difference
        // shows whether shape and order survive the round trip.
        first->m_nShape = 2;
        scene.addRegion(platform::Rect(20, 5, 14, 12));
        // A typed name is one component inside the "Mask" place.
        scene.panelAnswer = QStringLiteral("regions");
        side.onSaveSelectionInEnhancementModeSelected();
        // The user typed only "regions": saving adds the folder and the ".msk" ending.
        const QString file = platform::Places::path(platform::Place::Mask)
            + QStringLiteral("/regions.msk");
        QVERIFY(QFileInfo(file).isFile());
        QFile saved(file);
        QVERIFY(saved.open(QIODevice::ReadOnly));
        QVERIFY(saved.readAll().contains("MASK_VERSION_5"));

        // The document is emptied first, so the two objects found below can only come from the
        // file. For loading, the panel answers with the full path and not with a bare name.
        scene.document().removeAllObj();
        scene.panelAnswer = file;
        side.onLoadSelectionInEnhancementModeSelected();
        const auto& objects = scene.document().getObjects();
        QCOMPARE(objects.size(), std::size_t(2));
        const auto* a = dynamic_cast<const CDrawRect*>(objects[0].get());
        const auto* b = dynamic_cast<const CDrawRect*>(objects[1].get());
        QVERIFY(a && b);
        QCOMPARE(a->m_position, platform::Rect(2, 3, 10, 8));
        QCOMPARE(a->m_nShape, 2);
        QCOMPARE(b->m_position, platform::Rect(20, 5, 14, 12));
        // The next redraw selects the last shape loaded.
        QVERIFY(side.m_bIsLoadSelection);
        // repaint draws at once, where update would only queue the drawing, so the flag and the
        // selection can be checked on the very next lines.
        scene.view().repaint();
        QVERIFY(!side.m_bIsLoadSelection);
        QVERIFY(scene.view().isSelected(b));
    }

    void aTypedNameWithFoldersIsRefused()
    {
        SideScene scene;
        // With a region in the document there is something to save, so a missing file is due to
        // the name and not to an empty document.
        scene.addRegion(platform::Rect(2, 3, 10, 8));
        QStringList told;
        // While the hook lives, alerts are answered here instead of appearing on the screen.
        // Recording the text key shows which message the user would have seen.
        platform::AlertTestHook answer([&told](const platform::AlertRecord& alert) {
            told << alert.request.textKey;
            return platform::Alert::DefaultReturn;
        });
        const QString mask = platform::Places::path(platform::Place::Mask);
        const QStringList before = QDir(mask).entryList(QDir::Files);
        // The names cover a step out of the folder, a subfolder and the parent folder itself. Each
        // must give exactly one alert, hence the list of three equal keys.
        for (const char* name : {"../outside", "sub/inner", ".."}) {
            scene.panelAnswer = QString::fromLatin1(name);
            scene.side().onSaveSelectionInEnhancementModeSelected();
        }
        QCOMPARE(told, QStringList(3, QStringLiteral("IDS_ENH_MASK_BAD_NAME")));
        QVERIFY(!QFileInfo::exists(mask + QStringLiteral("/../outside.msk")));
        // Comparing the listing with the one taken before also catches a file written into the
        // folder under some altered name.
        QCOMPARE(QDir(mask).entryList(QDir::Files), before);
    }

    void alphaInvertInvertsTheSelectedPathsThenMakesThemPlain()
    {
        SideScene scene;
        Side& side = scene.side();
        // Changing to lasso mode swaps the two tool boxes of the panel: the lasso box appears and
        // the colour correction box is hidden.
        QVERIFY(scene.controller->app().GetModeManager().ChangeMode(CAppModeManager::kLasso));
        QVERIFY(side.otlLassoTools->isVisible());
        QVERIFY(!side.otlEnhTools->isVisible());
        auto path = std::make_unique<CDrawBezier>();
        CDrawObj* added = scene.document().addDrawObject(std::move(path));
        auto* bezier = static_cast<CDrawBezier*>(added);
        scene.view().select(added, false);
        // A path closed in lasso mode enables the command.
        QCOMPARE(scene.view().onBezierMessage(1, 0), 1);
        QVERIFY(side.otlAlphaInv->isEnabled());
        // The first call sets the selected path to inverted and the second one, below, makes it
        // plain again. The path's own value and the button's state change with it.
        side.onAlphaInvertSelected();
        QCOMPARE(int(bezier->m_blIsInvert), 1);
        QCOMPARE(side.otlAlphaInv->state(), 1);
        side.onAlphaInvertSelected();
        QCOMPARE(int(bezier->m_blIsInvert), 0);
        // With nothing selected only the flag changes.
        scene.view().select(nullptr, false);
        side.onAlphaInvertSelected();
        QVERIFY(side.m_bIsInverted);
        QCOMPARE(int(bezier->m_blIsInvert), 0);
    }

    void theLassoBoxLoadsAndConvertsItsSelection()
    {
        SideScene scene;
        Side& side = scene.side();
        QVERIFY(scene.controller->app().GetModeManager().ChangeMode(CAppModeManager::kLasso));
        // A cancelled load still makes the selection savable and its mask commands available.
        scene.controller->performMenuAction(QStringLiteral("doLoadSelection:"));
        QCOMPARE(scene.panelRuns, 1);
        for (QUBuBitmapButton* on : {side.otlSaveSelL, side.otlAlphaInv, side.otlViewMask})
            QVERIFY(on->isEnabled());
        QCOMPARE(side.m_iLassoSaveSel, 1);
        QVERIFY(scene.controller->validateMenuItem(QStringLiteral("doSaveSelection:")));

        // A traced outline becomes one closed path; the mask is emptied.
        const QUBMacCMBitmap mask = partlySelectedMask();
        // Mask, outline and invert status are set by hand to what a traced selection would leave.
        // The outline lists five points for four corners, as the last repeats the first to close
        // it.
        scene.document().setmBmpSelImage(&mask);
        scene.document().setRegions({{{2, 2}, {20, 2}, {20, 20}, {2, 20}, {2, 2}}});
        side.setInvertStatus(1);
        QVERIFY(scene.controller->validateMenuItem(QStringLiteral("doConvertSelection:")));
        scene.controller->performMenuAction(QStringLiteral("doConvertSelection:"));
        // Converting uses the outline up: the regions are gone and one path takes their place in
        // the document.
        QVERIFY(scene.document().regions().empty());
        QCOMPARE(scene.document().getObjects().size(), std::size_t(1));
        QVERIFY(dynamic_cast<const CDrawBezier*>(scene.document().getObjects().front().get()));
        // Pixel (1, 0) is checked because it was white in the mask. The black pixels would look
        // the same whether or not the mask had been emptied.
        QCOMPARE(maskPixel(*scene.document().selectionMask(), 1, 0), (std::array{0, 0, 0}));
        QCOMPARE(side.m_iInvertStatus, 0);
        QCOMPARE(side.m_iViewMask, 1);
        QCOMPARE(side.m_iAlphaInvert, 1);
        // With no traced outline left there is nothing more to convert or invert, so the buttons
        // go off and the menu command with them.
        QVERIFY(!side.otlConvSelL->isEnabled());
        QVERIFY(!side.otlInvSel->isEnabled());
        QVERIFY(!scene.controller->validateMenuItem(QStringLiteral("doConvertSelection:")));

        // The mask view follows the menu; its button shows the state.
        scene.controller->performMenuAction(QStringLiteral("doViewMask:"));
        // Viewing the mask is one bit in the flags of the current mode, so it is tested with a
        // mask and not by comparing the whole value.
        QVERIFY(scene.controller->app().GetModeManager().currentMode()->m_nModeFlags
                & IAppMode::kMaskView);
        QCOMPARE(side.otlViewMask->state(), 1);
        scene.controller->performMenuAction(QStringLiteral("doViewMask:"));
        QCOMPARE(side.otlViewMask->state(), 0);
    }

    void theCaptureFlagHoldsTheGuardedCommandsBack()
    {
        SideScene scene;
        Side& side = scene.side();
        // The region gives the save command something to write, so a panel that does not run is
        // the effect of the capture flag alone.
        scene.addRegion(platform::Rect(2, 3, 10, 8));
        scene.controller->documentWindow()->setCapture(1);
        side.onRectangleSelected();
        side.onArrowInEnhancementModeSelected();
        // The rectangle and the arrow were both asked for, but the pen the program starts with is
        // still the active tool.
        QCOMPARE(activeTool(), int(pen));
        side.onLoadSelectionInEnhancementModeSelected();
        side.onSaveSelectionInEnhancementModeSelected();
        side.onLoadSelectionInLassoModeSelected();
        QCOMPARE(scene.panelRuns, 0);
        // A cancelled load would have set this to 1, as an earlier test shows. The 0 means that
        // the held-back command returned before changing anything in the panel.
        QCOMPARE(side.m_iEnhSaveSel, 0);
        // Unguarded: the view mask still toggles.
        side.onViewMaskSelected();
        QVERIFY(scene.controller->app().GetModeManager().currentMode()->m_nModeFlags
                & IAppMode::kMaskView);

        // Once the flag is cleared the same command works again, without a restart or a change of
        // mode, and the pen's button is released in favour of the new tool.
        scene.controller->documentWindow()->setCapture(0);
        side.onRectangleSelected();
        QCOMPARE(activeTool(), int(rectangleTool));
        QCOMPARE(side.otlPen->state(), 0);
    }
};

JORV_QTEST_MAIN(SidePanelTest)
#include "SidePanelTest.moc"
