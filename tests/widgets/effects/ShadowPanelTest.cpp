// The shadow panel: clamped entries, directions, the reset, what disables it, steps in every
// case and the remembered colour.
#include "EffectPanelFixture.h"

#include "effects/records/EffectPropertyIds.h"
#include "panels/effects/QUBEffectsShadow.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <QPushButton>

using namespace jorv::test;
using namespace jorv::test::effectfakes;
namespace P = EffectProperty;

namespace {

// Gives each test a new shadow panel with its controls enabled. Tests change it through entries,
// direction buttons, the reset or the colour dialog, and then compare the properties of all placed
// objects with the count of actions or undone steps.
class ShadowPanelTest : public EffectPageTest {
protected:
    void SetUp() override
    {
        EffectPageTest::SetUp();
        panel = std::make_unique<QUBEffectsShadow>();
        panel->enableControls(true);
    }
    std::unique_ptr<QUBEffectsShadow> panel;
};

// Softness reaches up to 200, while depth and opacity end at 100. So 250 is stored as 200 and 101
// as 100, and 35 passes unchanged.
TEST_F(ShadowPanelTest, EntriesAreBroughtIntoTheirRanges)
{
    const EntryCase<QUBEffectsShadow> cases[] = {
        {&QUBEffectsShadow::m_nSoftness, "250", P::ShadowSoftness, 200},
        {&QUBEffectsShadow::m_nDepth, "150", P::ShadowDepth, 100},
        {&QUBEffectsShadow::m_nOpacity, "101", P::ShadowOpacity, 100},
        {&QUBEffectsShadow::m_nSoftness, "35", P::ShadowSoftness, 35},
    };
    const auto photo = addPhoto();
    for (const auto& c : cases)
        expectEntry(*panel, c, *photo);
}

TEST_F(ShadowPanelTest, DirectionButtonsWriteTheirNumbers)
{
    const auto photos = addPhotos(2);
    // The number stored in the property is the button's index in otlShadowButtons, counted from 0.
    for (const auto& [direction, expected] : {std::pair{1, 1}, std::pair{0, 0}, std::pair{7, 7}}) {
        panel->otlShadowButtons[std::size_t(direction)]->click();
        for (const auto& photo : photos)
            EXPECT_EQ(photo->getIntPropertyValue(P::ShadowDirection), expected);
        EXPECT_TRUE(panel->otlShadowButtons[std::size_t(direction)]->isChecked());
        // The click made one step for each of the two photos.
        EXPECT_EQ(undo(), 2);
        panel->pressFXShadowDlgBtn(direction);
    }
}

// Neutral does not mean zero throughout: opacity returns to 100 and the direction to 3, while
// depth and softness go to 0.
TEST_F(ShadowPanelTest, TheResetKeepsTheColour)
{
    const auto photos = addPhotos(2);
    const platform::Color green(0, 1, 0, 1);
    // Each number differs from its reset value, so the checks below can pass only if the reset
    // wrote to both photos.
    for (const auto& photo : photos) {
        photo->setProperty(P::ShadowDepth, 30);
        photo->setProperty(P::ShadowSoftness, 80);
        photo->setProperty(P::ShadowOpacity, 40);
        photo->setProperty(P::ShadowDirection, 7);
        photo->setProperty(P::ShadowColor, green);
    }
    panel->setValue(photos[0].get());
    panel->otlReset->click();
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::ShadowDepth), 0);
        EXPECT_EQ(photo->getIntPropertyValue(P::ShadowSoftness), 0);
        EXPECT_EQ(photo->getIntPropertyValue(P::ShadowOpacity), 100);
        EXPECT_EQ(photo->getIntPropertyValue(P::ShadowDirection), 3);
        EXPECT_EQ(photo->getColorPropertyValue(P::ShadowColor), green);
    }
    EXPECT_EQ(panel->m_nShadowDirection, 3);
    EXPECT_TRUE(panel->otlShadowButtons[3]->isChecked());
    // The count is one for each photo, not one for each property that was reset.
    EXPECT_EQ(actions(), 2);
}

// Opacity 0 switches off sliders, fields, colour, reset and direction buttons alike.
TEST_F(ShadowPanelTest, AShapeWithoutOpacityDisablesThePanel)
{
    const auto shape = addShape();
    shape->setProperty(P::Opacity, 0);
    panel->setValue(shape.get());
    EXPECT_FALSE(panel->slider(panel->m_nDepth)->isEnabled());
    EXPECT_FALSE(panel->field(panel->m_nOpacity)->isEnabled());
    EXPECT_FALSE(panel->otlColorSelect->isEnabled());
    EXPECT_FALSE(panel->otlReset->isEnabled());
    for (QUBuBitmapButton* button : panel->otlShadowButtons)
        EXPECT_FALSE(button->isEnabled());
    // The panel is handed the shape again after the change, and any opacity above zero, here 50,
    // is enough to bring the buttons back.
    shape->setProperty(P::Opacity, 50);
    panel->setValue(shape.get());
    EXPECT_TRUE(panel->otlShadowButtons[0]->isEnabled());
}

// Here a release counts even when the value is the same, unlike the rotation slider of the
// photo-edit panel.
TEST_F(ShadowPanelTest, AReleaseWithoutMovingStillMakesAStep)
{
    const auto photos = addPhotos(3);
    release(panel->slider(panel->m_nOpacity));
    EXPECT_EQ(actions(), 3);
    // The view is keyed once for the whole release, not once for each photo.
    EXPECT_EQ(view.keyed, 1);
    // In this edit mode the second release adds no action, so the count stays at 3 and the undo
    // finds only the steps of the first release.
    document.editMode = 1;
    release(panel->slider(panel->m_nOpacity));
    EXPECT_EQ(actions(), 3);
    EXPECT_EQ(undo(), 3);
}

TEST_F(ShadowPanelTest, AColourForSeveralObjectsIsWrittenAndRemembered)
{
    const auto photos = addPhotos(3);
    const platform::Color cyan(0, 1, 1, 1);
    // The answer must be in place before the click that asks for a colour.
    answerColorDialog(cyan);
    panel->btnShadowClrClk();
    for (const auto& photo : photos)
        EXPECT_EQ(photo->getColorPropertyValue(P::ShadowColor), cyan);
    EXPECT_EQ(preference(QStringLiteral("PreviousColorForShadow")), cyan);
    EXPECT_EQ(actions(), 3);
    // An empty answer stands for a cancelled dialog: the count stays at the three actions of the
    // first choice.
    answerColorDialog(std::nullopt);
    panel->btnShadowClrClk();
    EXPECT_EQ(actions(), 3);
}

} // namespace
