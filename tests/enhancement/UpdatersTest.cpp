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

// Records every request as one line.
class RecordingPanels : public IEnhancementSidebar, public IColourCorrectionPanel {
public:
    RecordingPanels()
    {
        IEnhancementSidebar::install(this);
        IColourCorrectionPanel::install(this);
    }
    ~RecordingPanels() override
    {
        IEnhancementSidebar::install(nullptr);
        IColourCorrectionPanel::install(nullptr);
    }
    void setEnter(int enter) override { calls << QStringLiteral("enter %1").arg(enter); }
    void setButtonState(SideButton button, int state) override
    {
        calls << QStringLiteral("state %1 %2").arg(int(button)).arg(state);
    }
    void setButtonEnabled(SideButton button, bool enabled) override
    {
        calls << QStringLiteral("enabled %1 %2").arg(int(button)).arg(enabled);
    }
    void setEnhConvertStatus(int status) override
    {
        calls << QStringLiteral("convert %1").arg(status);
    }
    void enableControls(bool enabled) override
    {
        calls << QStringLiteral("controls %1").arg(enabled);
    }
    void setValue(CDrawObj*) override { calls << QStringLiteral("value"); }

    QStringList calls;
};

QString state(SideButton button, int on)
{
    return QStringLiteral("state %1 %2").arg(int(button)).arg(on);
}

TEST(Updaters, ARegionWithoutItsPhotoDisablesTheSettingsAndLeavesConvertEnabled)
{
    enhancementtest::ProgramGlobals program;
    ASSERT_EQ(g_AppModeManager->currentKind(), CAppModeManager::kColorCorrect);
    RecordingPanels panels;
    CDrawRect region;
    region.m_blColorCorrection = 1;
    region.onSelect();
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
    path.m_pPhoto = std::make_unique<CDrawPhoto>();
    path.onSelect();
    EXPECT_TRUE(panels.calls.contains(QStringLiteral("controls 1")));
    EXPECT_TRUE(panels.calls.contains(state(SideButton::otlShowProp, 1)));
    EXPECT_TRUE(panels.calls.contains(state(SideButton::otlConvSelE, 1)));
    // The path's own deselection tells nobody.
    panels.calls.clear();
    path.OnDeSelect();
    path.onDeSelect();
    EXPECT_TRUE(panels.calls.isEmpty());
}

TEST(Updaters, AShapeInLassoModeLeavesThePanelsAlone)
{
    enhancementtest::ProgramGlobals program;
    enhancementtest::RecordingHost host;
    ASSERT_TRUE(g_AppModeManager->ChangeMode(CAppModeManager::kLasso));
    RecordingPanels panels;
    CDrawRect shape;
    shape.onSelect();
    CDrawBezier path;
    path.onSelect();
    EXPECT_TRUE(panels.calls.isEmpty());
}

TEST(Updaters, ToolsSetTheirButtonsAndTheFreeHandClearsNothing)
{
    RecordingPanels panels;
    CSelTool_UIupdater().Update_UI_Tool_OnEnter();
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("enter 0"), state(SideButton::otlSelectE, 1),
                           state(SideButton::otlSelectL, 1)}));
    panels.calls.clear();
    CBezierTool_UIupdater().Update_UI_Tool_OnLeave();
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("enter 0"), state(SideButton::otlPen, 0),
                           state(SideButton::otlLasso, 0)}));
    panels.calls.clear();
    CFreeHandTool_UIupdater().Update_UI_Tool_OnEnter();
    EXPECT_EQ(panels.calls, QStringList{state(SideButton::otlFreehand, 1)});
    panels.calls.clear();
    CCloneTool_UIupdater().Update_UI_Tool_OnEnter();
    CPhoto_UIupdater().Update_UIOnEnter(nullptr);
    EXPECT_EQ(panels.calls, QStringList{QStringLiteral("value")});
}

TEST(Updaters, TheToolBoxTellsTheToolsWhenTheyChange)
{
    RecordingPanels panels;
    CToolBox box;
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
    box.SetActiveTool(ellipseTool);
    EXPECT_EQ(panels.calls,
              (QStringList{QStringLiteral("enter 0"), state(SideButton::otlRectangle, 0),
                           QStringLiteral("enter 0"), state(SideButton::otlEllipse, 1)}));
    // Numbers the box does not hold: no tool, none active.
    for (const drawAction missing : {line, roundRectangle})
        EXPECT_EQ(box.FindTool(missing), nullptr);
    box.SetActiveTool(line);
    EXPECT_EQ(box.GetActiveTool(), nullptr);
    box.SetEnableTool(pen, false);
    EXPECT_FALSE(box.FindTool(pen)->isEnabled());
    box.SetEnableTool(line, false);
}

// The free hand leaves the other selection buttons alone; the wand clears them first.
TEST(Updaters, TheLassoToolsSetTheirSideButtons)
{
    RecordingPanels panels;
    CToolBox box;
    box.SetActiveTool(freeHand);
    EXPECT_EQ(panels.calls, (QStringList{state(SideButton::otlFreehand, 1)}));
    panels.calls.clear();
    box.SetActiveTool(magicWand);
    EXPECT_EQ(panels.calls,
              (QStringList{state(SideButton::otlFreehand, 0), QStringLiteral("enter 0"),
                           state(SideButton::otlMagicwand, 1)}));
    panels.calls.clear();
    box.SetActiveTool(freeHand);
    EXPECT_EQ(panels.calls,
              (QStringList{state(SideButton::otlMagicwand, 0), state(SideButton::otlFreehand, 1)}));
}

} // namespace
