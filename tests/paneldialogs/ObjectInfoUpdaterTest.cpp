// The object-info updaters: what a page object entering or leaving the selection changes in the
// gallery, toolbar, effects box, enlarged gallery, effect tabs and information panel.
#include "panels/dialogs/CObj_Info_Updater.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintObj.h"

#include "fakes/PanelDialogFakes.h"

#include <gtest/gtest.h>

using namespace jorv::test;
namespace P = EffectProperty;

namespace {

class ObjectInfoUpdater : public testing::Test {
protected:
    // scope is a member, so its panels exist before this body installs the updaters, and they are
    // destroyed only after the destructor's body has taken the updaters out again.
    ObjectInfoUpdater() { installObjectInfoUpdaters(); }
    ~ObjectInfoUpdater() override { ObjectInfoUpdaters::install(nullptr); }

    SpyEffectsBox& box() { return *scope.effectsBox; }

    PanelDialogScope scope;
};

using Borders = std::array<bool, 5>; // outline, glow, filter, shadow, rotate

} // namespace

TEST_F(ObjectInfoUpdater, FactoryMakesTheUpdaterOfEachKind)
{
    using K = ObjectInfoUpdaters::Kind;
    // The temporary pointer owns the updater until the end of the full expression, so the cast
    // still reads a live object.
    EXPECT_TRUE(dynamic_cast<CLine_Obj_Info_Updater*>(ObjectInfoUpdaters::make(K::Line).get()));
    EXPECT_TRUE(dynamic_cast<CPhoto_Obj_Info_Updater*>(ObjectInfoUpdaters::make(K::Photo).get()));
    EXPECT_TRUE(dynamic_cast<CShape_Obj_Info_Updater*>(ObjectInfoUpdaters::make(K::Shape).get()));
    EXPECT_TRUE(dynamic_cast<CText_Obj_Info_Updater*>(ObjectInfoUpdaters::make(K::Text).get()));
    CObj_Info_Updater fresh;
    for (char flag : fresh.flags())
        EXPECT_EQ(flag, 0);
}

TEST_F(ObjectInfoUpdater, ALineChangesOnlyTheGalleryAndToolbar)
{
    // A glow border that the line does not account for, and below a shadow that would earn one: if
    // the effects box were updated, glow would go off and shadow on.
    box().tab(EffectTab::Glow).setBorder(true);
    CPaintLine line(platform::Rect(0, 0, 50, 50));
    line.setProperty(P::ShadowDepth, 5);
    ObjectInfoUpdaters::select(line, ObjectInfoUpdaters::Kind::Line);
    EXPECT_EQ(scope.gallery->values, 1);
    EXPECT_EQ(scope.toolbar->values, 1);
    EXPECT_EQ(scope.gallery->last, &line);
    EXPECT_EQ(box().spy.values, 0);
    EXPECT_EQ(scope.bigGallery->values, 0);
    EXPECT_EQ(box().borders(), (Borders{false, true, false, false, false}));
}

TEST_F(ObjectInfoUpdater, EffectTabsShowTheEffectsInUse)
{
    CPaintObj photo(platform::Rect(0, 0, 50, 50));
    photo.setProperty(P::OuterGlowSize, 8);
    photo.setProperty(P::ShadowDepth, 6);
    ObjectInfoUpdaters::select(photo, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_EQ(box().borders(), (Borders{false, true, false, true, false}));
    EXPECT_EQ(box().spy.values, 1);
    EXPECT_EQ(scope.bigGallery->values, 1);

    // Selected straight after the photo, without a deselect between them: the borders must be
    // worked out anew, not added to those already shown.
    CPaintObj plain(platform::Rect(0, 0, 50, 50));
    ObjectInfoUpdaters::select(plain, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_EQ(box().borders(), (Borders{false, false, false, false, false}));
}

TEST_F(ObjectInfoUpdater, AMirroredObjectBordersTheRotateTab)
{
    CPaintObj mirrored(platform::Rect(0, 0, 50, 50));
    // The flip is a field of the object and the angle below is a property; either one alone is
    // enough for the Rotate border.
    mirrored.m_iFlipV = 1;
    ObjectInfoUpdaters::select(mirrored, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_EQ(box().borders(), (Borders{false, false, false, false, true}));

    CPaintObj rotated(platform::Rect(0, 0, 50, 50));
    rotated.setProperty(P::RotationAngle, 10);
    ObjectInfoUpdaters::select(rotated, ObjectInfoUpdaters::Kind::Shape);
    EXPECT_TRUE(box().tab(EffectTab::Rotate).showsBorder());
}

TEST_F(ObjectInfoUpdater, AShadowChangedOnlyInDirectionBordersTheShadowTab)
{
    CPaintObj shadowed(platform::Rect(0, 0, 50, 50));
    // The depth is left as it was created, so a check of the depth alone would miss this shadow.
    shadowed.setProperty(P::ShadowDirection, 7);
    ObjectInfoUpdaters::select(shadowed, ObjectInfoUpdaters::Kind::Shape);
    EXPECT_EQ(box().borders(), (Borders{false, false, false, true, false}));
}

TEST_F(ObjectInfoUpdater, LeavingKeepsTheChosenTabOrChoosesOutline)
{
    CPaintObj object(platform::Rect(0, 0, 50, 50));
    // Three starting points are tried: Glow is on, and Outline must stay off; Outline is on and
    // stays on; neither is on, and Outline gets turned on.
    box().tab(EffectTab::Glow).setState(1);
    ObjectInfoUpdaters::deselect(object, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_EQ(box().tab(EffectTab::Glow).state(), 1);
    EXPECT_EQ(box().tab(EffectTab::Outline).state(), 0);

    box().tab(EffectTab::Glow).setState(0);
    box().tab(EffectTab::Outline).setState(1);
    ObjectInfoUpdaters::deselect(object, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_EQ(box().tab(EffectTab::Outline).state(), 1);

    box().tab(EffectTab::Outline).setState(0);
    ObjectInfoUpdaters::deselect(object, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_EQ(box().tab(EffectTab::Outline).state(), 1);
}

TEST_F(ObjectInfoUpdater, LeavingClearsEveryPanelAndBorder)
{
    for (auto& tab : box().tabs)
        tab->setBorder(true);
    // The information panel is zeroed and disabled only while it is open; with false here the two
    // checks on infoPanel would fail.
    scope.controller->open = true;
    CPaintObj object(platform::Rect(0, 0, 50, 50));
    ObjectInfoUpdaters::deselect(object, ObjectInfoUpdaters::Kind::Text);
    EXPECT_EQ(box().borders(), (Borders{false, false, false, false, false}));
    EXPECT_EQ(scope.gallery->deselects, 1);
    EXPECT_EQ(scope.bigGallery->deselects, 1);
    EXPECT_EQ(scope.toolbar->deselects, 1);
    EXPECT_EQ(box().spy.deselects, 1);
    EXPECT_EQ(scope.infoPanel.zeroed, 1);
    EXPECT_FALSE(scope.infoPanel.enabled);
}

TEST_F(ObjectInfoUpdater, InformationPanelIsLeftAloneWhileHidden)
{
    scope.controller->open = false;
    // The base updater is called directly, which also shows that leaving without an object is
    // accepted.
    CObj_Info_Updater().On_Object_Leave(nullptr);
    EXPECT_EQ(scope.infoPanel.zeroed, 0);
    EXPECT_TRUE(scope.infoPanel.enabled);
}

TEST_F(ObjectInfoUpdater, FeatherControlsFollowTheBitmapDepth)
{
    CPaintObj flat(platform::Rect(0, 0, 50, 50));
    flat.m_bIsImage32Bit = false;
    ObjectInfoUpdaters::deselect(flat, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_FALSE(box().feather);

    CPaintObj withAlpha(platform::Rect(0, 0, 50, 50));
    withAlpha.m_bIsImage32Bit = true;
    ObjectInfoUpdaters::deselect(withAlpha, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_TRUE(box().feather);

    // Without an object there is no bitmap depth to follow, so the feather controls are not called
    // and the count stays at the two calls above.
    CObj_Info_Updater().On_Object_Leave(nullptr);
    EXPECT_EQ(box().featherCalls, 2);
}

TEST_F(ObjectInfoUpdater, WithoutPanelsNothingHappens)
{
    // Only these two targets are removed. A missing target is skipped on its own, so the toolbar,
    // still installed, has to count one select and one deselect.
    ObjectInfoTargets::installEffectsBox(nullptr);
    ObjectInfoTargets::installGallery(nullptr);
    CPaintObj object(platform::Rect(0, 0, 50, 50));
    object.setProperty(P::ShadowDepth, 6);
    ObjectInfoUpdaters::select(object, ObjectInfoUpdaters::Kind::Photo);
    ObjectInfoUpdaters::deselect(object, ObjectInfoUpdaters::Kind::Photo);
    EXPECT_EQ(scope.toolbar->values, 1);
    EXPECT_EQ(scope.toolbar->deselects, 1);
}
