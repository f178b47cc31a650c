// The filter panel as a user drives it: drags, releases, entries, the reset, what a selected
// object enables, and a right click on a slider's knob.
#include "EffectPanelFixture.h"

#include "effects/records/EffectPropertyIds.h"
#include "panels/effects/QUBFilterPhoto.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <QTest>

using namespace jorv::test;
using namespace jorv::test::effectfakes;
namespace P = EffectProperty;

namespace {

// Drives the real filter panel through its sliders, fields and buttons and compares three things:
// what the panel shows, what the selected objects hold, and how many actions the undo stack has.
// setValue() loads an object into the panel; objects are written by a release, an entry, a reset
// or setProperties().
class FilterPanelTest : public EffectPageTest {
protected:
    QUBFilterPhoto panel;
};

// The drag shows in the field at once but reaches the photos only with the release, which records
// one action for each of the three.
TEST_F(FilterPanelTest, OpacityDraggedTo40IsWrittenOnReleaseAsOneUndoableStep)
{
    const auto photos = addPhotos(3);
    drag(panel.slider(panel.m_nOpacity), 40);
    for (const auto& photo : photos)
        EXPECT_EQ(photo->getIntPropertyValue(P::Opacity), 100);
    EXPECT_EQ(panel.field(panel.m_nOpacity)->text(), QStringLiteral("40"));
    EXPECT_EQ(actions(), 0);
    release(panel.slider(panel.m_nOpacity));
    for (const auto& photo : photos)
        EXPECT_EQ(photo->getIntPropertyValue(P::Opacity), 40);
    EXPECT_EQ(actions(), 3);
    EXPECT_EQ(undo(), 3);
    for (const auto& photo : photos)
        EXPECT_EQ(photo->getIntPropertyValue(P::Opacity), 100);
}

// Unlike an entry, a release writes the value of its own slider and leaves the other three alone.
TEST_F(FilterPanelTest, EachReleaseWritesOnlyItsOwnValue)
{
    struct Case {
        int QUBFilterPhoto::*control;
        unsigned id;
        int value;
    };
    const Case cases[] = {
        {&QUBFilterPhoto::m_nSoftness, P::AlphaSoftness, 30},
        {&QUBFilterPhoto::m_nFeather, P::AlphaFeather, 12},
        {&QUBFilterPhoto::m_nBlurSharp, P::BlurSharpAmount, -60},
    };
    for (const Case& c : cases) {
        // Drops the previous case's photo from the selection, so each case writes to a new photo
        // with neutral values.
        view.selected.clear();
        const auto photo = addPhoto();
        // The feather controls are usable only for a 32-bit image. The flag has to be set before
        // setValue(), which decides what is enabled and also clears the previous case's values
        // from the panel.
        photo->m_bIsImage32Bit = true;
        panel.setValue(photo.get());
        const int index = panel.*(c.control);
        drag(panel.slider(index), c.value);
        release(panel.slider(index));
        for (unsigned id : {P::AlphaSoftness, P::AlphaFeather, P::Opacity, P::BlurSharpAmount})
            EXPECT_EQ(photo->getIntPropertyValue(id),
                      id == c.id ? c.value : (id == P::Opacity ? 100 : 0))
                << c.id << " " << id;
    }
}

// The panel holds softness 5, opacity 100 and blur 0 when 30 is typed for feather. All four go to
// both photos, so the 70, 25 and 10 they had are lost.
TEST_F(FilterPanelTest, AnEntryWritesAllFourValuesOverWhatTheObjectsHad)
{
    const auto photos = addPhotos(2);
    photos[0]->setProperty(P::AlphaSoftness, 70);
    photos[1]->setProperty(P::BlurSharpAmount, 25);
    photos[1]->setProperty(P::Opacity, 10);
    // Sets the panel's value without a release, so nothing is written until the entry below takes
    // it along.
    panel.setControlValue(panel.m_nSoftness, 5);
    type(panel.field(panel.m_nFeather), QStringLiteral("30"));
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::AlphaFeather), 30);
        EXPECT_EQ(photo->getIntPropertyValue(P::AlphaSoftness), 5);
        EXPECT_EQ(photo->getIntPropertyValue(P::Opacity), 100);
        EXPECT_EQ(photo->getIntPropertyValue(P::BlurSharpAmount), 0);
    }
    EXPECT_EQ(actions(), 2);
}

TEST_F(FilterPanelTest, SoftnessAbove100BecomesTheMaximum)
{
    const auto photo = addPhoto();
    // Softness brings an entry above its range to the bound and writes it, where a refused entry
    // would leave the object unchanged.
    type(panel.field(panel.m_nSoftness), QStringLiteral("150"));
    EXPECT_EQ(panel.field(panel.m_nSoftness)->text(), QStringLiteral("100"));
    EXPECT_EQ(photo->getIntPropertyValue(P::AlphaSoftness), 100);
}

TEST_F(FilterPanelTest, ResetOnThreeObjectsIsOneStepOfThreeActions)
{
    const auto photos = addPhotos(3);
    for (const auto& photo : photos) {
        photo->setProperty(P::AlphaSoftness, 40);
        photo->setProperty(P::AlphaFeather, 8);
        photo->setProperty(P::Opacity, 55);
        photo->setProperty(P::BlurSharpAmount, -20);
    }
    // Loads opacity 55 into the panel, so the "100" in the field afterwards must come from the
    // reset.
    panel.setValue(photos[0].get());
    panel.otlReset->click();
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::AlphaSoftness), 0);
        EXPECT_EQ(photo->getIntPropertyValue(P::AlphaFeather), 0);
        EXPECT_EQ(photo->getIntPropertyValue(P::Opacity), 100);
        EXPECT_EQ(photo->getIntPropertyValue(P::BlurSharpAmount), 0);
    }
    EXPECT_EQ(panel.field(panel.m_nOpacity)->text(), QStringLiteral("100"));
    EXPECT_EQ(actions(), 3);
    EXPECT_EQ(undo(), 3);
    // This photo was never loaded into the panel; its 55 comes back from its own recorded action.
    EXPECT_EQ(photos[2]->getIntPropertyValue(P::Opacity), 55);
}

TEST_F(FilterPanelTest, TheSelectedObjectDecidesWhichControlsAreUsable)
{
    // others stands for the softness and blur controls, feather for the feather slider and field.
    struct Case {
        const char* name;
        bool shape;
        int opacity;
        bool image32;
        bool others;
        bool feather;
    };
    // In these rows feather follows the 32-bit flag alone, while softness and blur are off only
    // for the shape with opacity 0. The first row has both at once: feather on, the other two off.
    const Case cases[] = {
        {"clear shape", true, 0, true, false, true},
        {"shape of 24 bits", true, 100, false, true, false},
        {"photo of 32 bits", false, 100, true, true, true},
        {"photo of 24 bits", false, 60, false, true, false},
    };
    for (const Case& c : cases) {
        // The two make_shared types have no common type for a conditional expression, so the base
        // pointer is filled by a plain if.
        std::shared_ptr<CPaintObj> object;
        if (c.shape)
            object = addShape();
        else
            object = addPhoto();
        object->setProperty(P::Opacity, c.opacity);
        object->m_bIsImage32Bit = c.image32;
        // Undoes what the previous case switched off, so the states checked below come from this
        // object alone.
        panel.enableControls(true);
        panel.setValue(object.get());
        for (int index : {panel.m_nSoftness, panel.m_nBlurSharp}) {
            EXPECT_EQ(panel.slider(index)->isEnabled(), c.others) << c.name;
            EXPECT_EQ(panel.field(index)->isEnabled(), c.others) << c.name;
        }
        EXPECT_EQ(panel.slider(panel.m_nFeather)->isEnabled(), c.feather) << c.name;
        EXPECT_EQ(panel.field(panel.m_nFeather)->isEnabled(), c.feather) << c.name;
        // Opacity must stay usable even at 0, or a clear shape could not be made visible again
        // from this panel.
        EXPECT_TRUE(panel.slider(panel.m_nOpacity)->isEnabled()) << c.name;
        EXPECT_EQ(panel.value(panel.m_nOpacity), c.opacity) << c.name;
    }
}

TEST_F(FilterPanelTest, ARightClickOnTheBlurKnobWritesZeroAsOneStep)
{
    const auto photos = addPhotos(2);
    for (const auto& photo : photos)
        photo->setProperty(P::BlurSharpAmount, -40);
    // The panel has to leave 0 first, or the zero expected after the click would already be there.
    panel.setValue(photos[0].get());
    panel.show();
    // The click needs a knob with a place on the screen: the window is awaited, then repaint()
    // paints the slider at once and does not leave it to a later event. An empty rectangle ends
    // the test here, before a click that would miss.
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&panel));
    TECustomSlider* slider = panel.slider(panel.m_nBlurSharp);
    slider->repaint();
    ASSERT_FALSE(slider->knobRect().isEmpty());
    QTest::mouseClick(slider, Qt::RightButton, {}, slider->knobRect().center().toPoint());
    EXPECT_EQ(panel.value(panel.m_nBlurSharp), 0);
    for (const auto& photo : photos)
        EXPECT_EQ(photo->getIntPropertyValue(P::BlurSharpAmount), 0);
    // One action for each photo; preparing them with setProperty recorded none.
    EXPECT_EQ(actions(), 2);
    EXPECT_EQ(undo(), 2);
    EXPECT_EQ(photos[1]->getIntPropertyValue(P::BlurSharpAmount), -40);
}

TEST_F(FilterPanelTest, NeutralValuesTouchNoObjectAndSetPropertiesWritesThem)
{
    const auto photo = addPhoto();
    photo->setProperty(P::AlphaSoftness, 40);
    panel.setValue(photo.get());
    // Neutral values go to the panel only; the photo keeps its 40 although it was the object
    // loaded.
    panel.setInitialValues();
    EXPECT_EQ(panel.value(panel.m_nSoftness), 0);
    EXPECT_EQ(panel.value(panel.m_nOpacity), 100);
    EXPECT_EQ(photo->getIntPropertyValue(P::AlphaSoftness), 40);
    // Writes the panel's values to the given object directly. The count of 0 below shows that this
    // is not recorded, so a caller who wants it undoable has to record the step itself.
    panel.setProperties(photo.get());
    EXPECT_EQ(photo->getIntPropertyValue(P::AlphaSoftness), 0);
    EXPECT_EQ(actions(), 0);
}

} // namespace
