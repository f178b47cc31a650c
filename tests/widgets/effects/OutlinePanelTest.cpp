// The outline panel: releases, entries, colours through the fill-effect dialog, resets and the
// default colours it creates.
#include "EffectPanelFixture.h"

#include "effects/records/COutLineData.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"
#include "panels/effects/CDlgFXOutline.h"

#include <QPushButton>

using namespace jorv::test;
using namespace jorv::test::effectfakes;
namespace P = EffectProperty;

namespace {

// Runs the outline panel against a page with selected photos. The panel keeps its controls and
// colours in arrays indexed by kInner, kCenter and kOuter, and each outline has a width, an
// opacity and a colour. Widths and opacities go through sliders and fields, colours through the
// modal fill-effect dialog; the tests then read the objects' properties, the stored preferences
// and the undo stack.
class OutlinePanelTest : public EffectPageTest {
protected:
    void SetUp() override
    {
        // The services come first because the panel's constructor reads the default colours from
        // the settings and stores those that are missing.
        EffectPageTest::SetUp();
        panel = std::make_unique<CDlgFXOutline>();
        panel->enableControls(true);
    }
    std::unique_ptr<CDlgFXOutline> panel;
};

TEST_F(OutlinePanelTest, InnerThicknessFiveOnThreeObjectsIsOneStepLeavingTheRest)
{
    const auto photos = addPhotos(3);
    for (const auto& photo : photos) {
        // Values that differ from neutral in a neighbouring property and another outline; a
        // release that wrote more than its own width would reset them.
        photo->setProperty(P::InnerOutlineOpacity, 60);
        photo->setProperty(P::OuterOutlineWidth, 9);
    }
    const int index = panel->m_iThickness[CDlgFXOutline::kInner];
    drag(panel->slider(index), 5);
    release(panel->slider(index));
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::InnerOutlineWidth), 5);
        EXPECT_EQ(photo->getIntPropertyValue(P::InnerOutlineOpacity), 60);
        EXPECT_EQ(photo->getIntPropertyValue(P::OuterOutlineWidth), 9);
    }
    EXPECT_EQ(actions(), 3);
    EXPECT_EQ(undo(), 3);
    EXPECT_EQ(photos[0]->getIntPropertyValue(P::InnerOutlineWidth), 0);
}

TEST_F(OutlinePanelTest, AnEntryWritesAllSixValues)
{
    const auto photos = addPhotos(2);
    photos[0]->setProperty(P::CenterOutlineWidth, 30);
    photos[1]->setProperty(P::OuterOutlineOpacity, 10);
    panel->setControlValue(panel->m_iThickness[CDlgFXOutline::kInner], 4);
    // Only the centre opacity is typed, yet all six values go out: the first photo's centre width
    // drops from 30 to the panel's 0, the second's outer opacity rises from 10 to 100, and both
    // take the inner width 4.
    type(panel->field(panel->m_iOpacity[CDlgFXOutline::kCenter]), QStringLiteral("20"));
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::CenterOutlineOpacity), 20);
        EXPECT_EQ(photo->getIntPropertyValue(P::InnerOutlineWidth), 4);
        EXPECT_EQ(photo->getIntPropertyValue(P::CenterOutlineWidth), 0);
        EXPECT_EQ(photo->getIntPropertyValue(P::OuterOutlineOpacity), 100);
    }
    EXPECT_EQ(actions(), 2);
    // A negative opacity is refused, so the count stays at 2 and no second step is added.
    type(panel->field(panel->m_iOpacity[CDlgFXOutline::kCenter]), QStringLiteral("-3"));
    EXPECT_EQ(actions(), 2);
}

TEST_F(OutlinePanelTest, TheColourDialogStartsOnTheLastObjectAndApplyStoresTheColour)
{
    const auto photos = addPhotos(2);
    for (const auto& photo : photos)
        photo->setProperty(P::InnerOutlineWidth, 3);
    // Only the last photo is made green, so the colour the dialog opens with shows which object it
    // was taken from.
    photos[1]->setPatternArgumentForOutline(EffectKey::InnerOutline, platform::Color(0, 1, 0, 1));
    const auto before = photos[0]->getColorPropertyValue(P::InnerOutlineColor);
    // The preparation above may have marked the photos changed; cleared here, the flag speaks for
    // the colour step alone.
    for (const auto& photo : photos)
        photo->m_bValueChanged = false;
    std::optional<platform::Color> started;
    // Queued before the answer so that it runs first in the dialog's event loop: the answer
    // replaces the start colour and closes the dialog. If no picker is open, started stays empty
    // and the comparison below fails.
    QTimer::singleShot(0, [&started] {
        if (auto* picker = qobject_cast<QUBMacColorPicker*>(QApplication::activeModalWidget()))
            started = picker->m_dlgPickerData.m_StartColor;
    });
    const platform::Color magenta(1, 0, 1, 1);
    answerColorDialog(magenta);
    panel->btnOutlineClrClk(CDlgFXOutline::kInner);
    EXPECT_EQ(started, platform::Color(0, 1, 0, 1));
    EXPECT_EQ(preference(QStringLiteral("PrevInnerOutLineColor")), magenta);
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getColorPropertyValue(P::InnerOutlineColor), magenta);
        EXPECT_EQ(photo->innerOutlineData()->m_enumFillType, IFillPattern::kSolid);
        // Kept as the panel always did: the colour does not mark the object changed; the
        // outline is drawn from its record at every paint.
        EXPECT_FALSE(photo->m_bValueChanged);
    }
    EXPECT_EQ(actions(), 2);
    EXPECT_EQ(undo(), 2);
    // The first photo returns to its own earlier colour, not to the green of the last one.
    EXPECT_EQ(photos[0]->getColorPropertyValue(P::InnerOutlineColor), before);

    answerColorDialog(std::nullopt);
    panel->btnOutlineClrClk(CDlgFXOutline::kOuter);
    // The undo has emptied the stack, and cancelling adds nothing; the glow panel, by contrast,
    // records a step even then.
    EXPECT_EQ(actions(), 0);
}

// The reset brings width and opacity back to 0 and 100 but leaves the blue in place, and does not
// touch the inner outline.
TEST_F(OutlinePanelTest, TheOuterResetKeepsTheColour)
{
    const auto photos = addPhotos(2);
    for (const auto& photo : photos) {
        photo->setProperty(P::OuterOutlineWidth, 12);
        photo->setProperty(P::OuterOutlineOpacity, 40);
        photo->setPatternArgumentForOutline(EffectKey::OuterOutline, platform::Color(0, 0, 1, 1));
        photo->setProperty(P::InnerOutlineWidth, 6);
    }
    panel->onOutsideReset();
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::OuterOutlineWidth), 0);
        EXPECT_EQ(photo->getIntPropertyValue(P::OuterOutlineOpacity), 100);
        EXPECT_EQ(photo->getColorPropertyValue(P::OuterOutlineColor), platform::Color(0, 0, 1, 1));
        EXPECT_EQ(photo->getIntPropertyValue(P::InnerOutlineWidth), 6);
    }
    EXPECT_EQ(actions(), 2);
}

TEST_F(OutlinePanelTest, MissingDefaultColoursAreCreatedRedBlackAndBlue)
{
    struct Case {
        int outline;
        const char* key;
        platform::Color color;
    };
    const Case cases[] = {
        {CDlgFXOutline::kInner, "DefaultInsideOutlineColor", platform::Color(1, 0, 0, 1)},
        {CDlgFXOutline::kOuter, "DefaultOutsideOutlineColor", platform::Color(0, 0, 0, 1)},
        {CDlgFXOutline::kCenter, "DefaultCenterOutlineColor", platform::Color(0, 0, 1, 1)},
    };
    // The panel made in SetUp has already stored its defaults. They are removed so that the new
    // panel finds none and has to create them.
    settings.values.clear();
    CDlgFXOutline fresh;
    for (const Case& c : cases) {
        EXPECT_EQ(fresh.m_oColor[std::size_t(c.outline)], c.color) << c.key;
        // The colour is not just used but also written to the preferences, where the next panel
        // will find it.
        EXPECT_EQ(preference(QString::fromLatin1(c.key)), c.color) << c.key;
    }
    // A stored colour wins over the built-in black once the initial values are read again.
    settings.values[QStringLiteral("DefaultOutsideOutlineColor")] = QColor(Qt::green);
    fresh.setInitialValues();
    EXPECT_EQ(fresh.m_oColor[CDlgFXOutline::kOuter], platform::Color(0, 1, 0, 1));
}

TEST_F(OutlinePanelTest, ShowingAnObjectReadsAllThreeOutlines)
{
    const auto photo = addPhoto();
    // Three different numbers on three outlines, so a value read into the wrong control would
    // show.
    photo->setProperty(P::InnerOutlineWidth, 7);
    photo->setProperty(P::CenterOutlineOpacity, 33);
    photo->setProperty(P::OuterOutlineWidth, 2);
    panel->setValueOutline(photo.get());
    EXPECT_EQ(panel->value(panel->m_iThickness[CDlgFXOutline::kInner]), 7);
    EXPECT_EQ(panel->value(panel->m_iOpacity[CDlgFXOutline::kCenter]), 33);
    EXPECT_EQ(panel->value(panel->m_iThickness[CDlgFXOutline::kOuter]), 2);
    EXPECT_EQ(panel->field(panel->m_iThickness[CDlgFXOutline::kInner])->text(),
              QStringLiteral("7"));
}

} // namespace
