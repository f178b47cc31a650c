// The updaters against the panels' interfaces: what the side panel, the palette and the
// colour-correction panel are told when tools change and shapes join the selection.
#include "EnhancementFixtures.h"

#include "enhancement/document/CDrawBezier.h"
#include "enhancement/document/CDrawRect.h"
#include "enhancement/tools/CToolTypes.h"
#include "enhancement/updaters/ObjectUpdaters.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "enhancement/updaters/ToolUpdaters.h"

#include <QStringList>

#include <gtest/gtest.h>

using namespace enhancement;

namespace {

// Checks what the panels are told and in what order. The fake panels write the interface calls
// down as lines of text in calls, and state() builds the line expected for a button, so that whole
// lists can be compared. The first tests open a small photo and select shapes, whose messages
// reach the program's fakes and depend on its mode; the others hand the fakes to single updaters
// or to a CToolBox. The list keeps growing, so it has to be cleared before a step whose messages
// are to be seen alone.
QString state(SideButton button, int on)
{
    return QStringLiteral("state %1 %2").arg(int(button)).arg(on);
}

TEST(Updaters, ARegionWithoutItsPhotoDisablesTheSettingsAndLeavesConvertEnabled)
{
    // The shapes tell the panels of their document's program.
    enhancementtest::ProgramParts program;
    program.open(enhancementtest::rgbPhoto(4, 4), QString());
    // The messages below belong to colour correction; in lasso mode selecting a shape tells the
    // panels nothing.
    ASSERT_EQ(program.modes().currentKind(), CAppModeManager::kColorCorrect);
    jorv::test::FakeEnhancementPanels& panels = program.fakes;
    panels.calls.clear();
    CDrawRect region;
    region.m_blColorCorrection = 1;
    region.onSelect();
    // The order counts as well. The convert button gets two separate messages: it is enabled at
    // the start, yet its state is set to 0 at the end because the region has no photo.
    const QStringList expected = {
        QStringLiteral("enabled %1 1").arg(int(SideButton::otlConvSelE)),
        QStringLiteral("convert 1"),
        QStringLiteral("enter 0"),
        QStringLiteral("controls 0"),
        state(SideButton::otlShowProp, 0),
        state(SideButton::otlConvSelE, 0),
    };
    EXPECT_EQ(panels.calls, expected);

    panels.calls.clear();
    CDrawBezier path;
    // A photo with nothing loaded into it is enough: the controls and both button states turn from
    // 0 to 1.
    path.m_pPhoto = std::make_unique<CDrawPhoto>();
    path.onSelect();
    EXPECT_TRUE(panels.calls.contains(QStringLiteral("controls 1")));
    EXPECT_TRUE(panels.calls.contains(state(SideButton::otlShowProp, 1)));
    EXPECT_TRUE(panels.calls.contains(state(SideButton::otlConvSelE, 1)));
    // The path's own deselection tells nobody.
    panels.calls.clear();
    // Two methods whose names differ only in the case of one letter; both are called, and neither
    // may send a message.
    path.OnDeSelect();
    path.onDeSelect();
    EXPECT_TRUE(panels.calls.isEmpty());
}

TEST(Updaters, TheBackgroundRegionKeepsTheSettingsClosed)
{
    // It is shown grey as a cue and never saved: nothing of it is to be corrected.
    enhancementtest::ProgramParts program;
    program.open(enhancementtest::rgbPhoto(4, 4), QString());
    jorv::test::FakeEnhancementPanels& panels = program.fakes;
    panels.calls.clear();
    CDrawRect background;
    background.m_bIsBg = 1;
    background.m_blColorCorrection = 1;
    // Having a photo opened the settings for the path in the test above, so here it is m_bIsBg
    // that must hold them shut.
    background.m_pPhoto = std::make_unique<CDrawPhoto>();
    background.onSelect();
    EXPECT_TRUE(panels.calls.contains(QStringLiteral("controls 0")));
    EXPECT_FALSE(panels.calls.contains(QStringLiteral("controls 1")));
    EXPECT_TRUE(panels.calls.contains(state(SideButton::otlShowProp, 0)));
}

TEST(Updaters, AShapeInLassoModeLeavesThePanelsAlone)
{
    enhancementtest::ProgramParts program;
    program.open(enhancementtest::rgbPhoto(4, 4), QString());
    ASSERT_TRUE(program.modes().ChangeMode(CAppModeManager::kLasso));
    jorv::test::FakeEnhancementPanels& panels = program.fakes;
    // Cleared after the mode change, so that whatever the change itself told the panels is not
    // measured.
    panels.calls.clear();
    CDrawRect shape;
    shape.onSelect();
    CDrawBezier path;
    path.onSelect();
    EXPECT_TRUE(panels.calls.isEmpty());
}

TEST(Updaters, ToolsSetTheirButtonsAndTheFreeHandClearsNothing)
{
    jorv::test::FakeEnhancementPanels panels;
    CSelTool_UIupdater(panels.sidebar).Update_UI_Tool_OnEnter();
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("enter 0"), state(SideButton::otlSelectE, 1),
                           state(SideButton::otlSelectL, 1)}));
    panels.calls.clear();
    CBezierTool_UIupdater(panels.sidebar).Update_UI_Tool_OnLeave();
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("enter 0"), state(SideButton::otlPen, 0),
                           state(SideButton::otlLasso, 0)}));
    panels.calls.clear();
    CFreeHandTool_UIupdater(panels.sidebar).Update_UI_Tool_OnEnter();
    EXPECT_EQ(panels.calls, QStringList{state(SideButton::otlFreehand, 1)});
    panels.calls.clear();
    // The clone stamp's updater is given no panel, so the one message left is the photo updater's,
    // sent even though it is handed null.
    CCloneTool_UIupdater().Update_UI_Tool_OnEnter();
    CPhoto_UIupdater(panels.colour).Update_UIOnEnter(nullptr);
    EXPECT_EQ(panels.calls, QStringList{QStringLiteral("value")});
}

TEST(Updaters, TheToolBoxTellsTheToolsWhenTheyChange)
{
    jorv::test::FakeEnhancementPanels panels;
    CToolBox box(panels.panels());
    // Nothing is active in a new box, so the first SetActiveTool below has no tool to leave and
    // sends only the entering messages.
    EXPECT_EQ(box.GetActiveTool(), nullptr);
    std::vector<drawAction> order;
    for (const auto& tool : box.tools())
        order.push_back(tool->mDrawAction());
    EXPECT_EQ(order,
              (std::vector<drawAction>{drawAction::select, rectangleTool, ellipseTool, pen,
                                       freeHand, magicWand}));
    box.SetActiveTool(rectangleTool);
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("enter 0"), state(SideButton::otlRectangle, 1)}));
    panels.calls.clear();
    box.SetActiveTool(rectangleTool);
    EXPECT_TRUE(panels.calls.isEmpty()) << "the active tool again: nothing";
    // The old tool leaves before the new one enters, and both send "enter 0". The other way round,
    // the old tool's clearing message would come after the new button was set.
    box.SetActiveTool(ellipseTool);
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("enter 0"), state(SideButton::otlRectangle, 0),
                           QStringLiteral("enter 0"), state(SideButton::otlEllipse, 1)}));
    // Numbers the box does not hold: no tool, none active.
    for (const drawAction missing : {line, roundRectangle})
        EXPECT_EQ(box.FindTool(missing), nullptr);
    // Asking for a number the box lacks does not keep the old tool: the ellipse tool is dropped
    // and the active tool becomes null.
    box.SetActiveTool(line);
    EXPECT_EQ(box.GetActiveTool(), nullptr);
    box.SetEnableTool(pen, false);
    EXPECT_FALSE(box.FindTool(pen)->isEnabled());
    // There is no result to compare: the call has only to come back although there is no such tool
    // to switch.
    box.SetEnableTool(line, false);
}

// The free hand leaves the other selection buttons alone; the wand clears them first.
TEST(Updaters, TheLassoToolsSetTheirSideButtons)
{
    jorv::test::FakeEnhancementPanels panels;
    CToolBox box(panels.panels());
    box.SetActiveTool(freeHand);
    EXPECT_EQ(panels.calls, (QStringList{state(SideButton::otlFreehand, 1)}));
    panels.calls.clear();
    // The "enter 0" between the two states belongs to the wand's entering, since the free hand's
    // leaving sends only its own button.
    box.SetActiveTool(magicWand);
    EXPECT_EQ(panels.calls,
              (QStringList{state(SideButton::otlFreehand, 0), QStringLiteral("enter 0"),
                           state(SideButton::otlMagicwand, 1)}));
    panels.calls.clear();
    // In this direction nothing is cleared: the wand's leaving and the free hand's entering send
    // one button state each.
    box.SetActiveTool(freeHand);
    EXPECT_EQ(panels.calls,
              (QStringList{state(SideButton::otlMagicwand, 0), state(SideButton::otlFreehand, 1)}));
}

} // namespace
