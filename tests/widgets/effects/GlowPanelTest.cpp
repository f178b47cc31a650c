// The glow panel: how its releases redraw, the edit modes, its colours and resets.
#include "EffectPanelFixture.h"

#include "effects/records/EffectPropertyIds.h"
#include "panels/effects/CDlgFXGlow.h"
#include "panels/widgets/QUBuBitmapButton.h"

#include <QPushButton>

using namespace jorv::test;
using namespace jorv::test::effectfakes;
namespace P = EffectProperty;

namespace {

// Reads the pixel in the middle, away from any frame drawn at the edge. The size is taken from the
// image and not from iconSize(), as a pixmap may hold more pixels on a high-density screen. A
// button without an icon gives an invalid colour, which equals none of the expected ones.
QColor swatchOf(const QPushButton* button)
{
    const QImage image = button->icon().pixmap(button->iconSize()).toImage();
    return image.pixelColor(image.width() / 2, image.height() / 2);
}

class GlowPanelTest : public EffectPageTest {
protected:
    void SetUp() override
    {
        // The base must run first: it hands the settings to the controller and makes the page
        // current. A panel held as a plain member would be constructed before that.
        EffectPageTest::SetUp();
        panel = std::make_unique<CDlgFXGlow>();
        panel->enableControls(true);
    }
    std::unique_ptr<CDlgFXGlow> panel;
};

TEST_F(GlowPanelTest, OuterReleasesRedisplayTheViewInnerOnesTheObject)
{
    struct Case {
        int CDlgFXGlow::*control;
        unsigned id;
        // True where the release redraws the view as a whole, false where it invalidates the
        // objects one by one.
        bool wholeView;
    };
    const Case cases[] = {
        {&CDlgFXGlow::m_nInsideSize, P::InnerGlowSize, false},
        {&CDlgFXGlow::m_nInsideOpacity, P::InnerGlowOpacity, false},
        {&CDlgFXGlow::m_nOutsideSize, P::OuterGlowSize, true},
        {&CDlgFXGlow::m_nOutsideSpread, P::OuterGlowSpread, true},
    };
    const auto photos = addPhotos(2);
    for (const Case& c : cases) {
        // The cases share the view and the photos, so the counters are cleared here and the values
        // are taken back by the undo at the end.
        view.invalidated = view.redraws = 0;
        const int index = (*panel).*(c.control);
        drag(panel->slider(index), 20);
        release(panel->slider(index));
        for (const auto& photo : photos)
            EXPECT_EQ(photo->getIntPropertyValue(c.id), 20) << c.id;
        EXPECT_EQ(view.invalidated, c.wholeView ? 0 : 2) << c.id;
        // Asks only that there was a redraw or none; the number of redraws is left open.
        EXPECT_EQ(view.redraws > 0, c.wholeView) << c.id;
        EXPECT_EQ(undo(), 2) << c.id;
    }
}

TEST_F(GlowPanelTest, InAnEditModeAReleaseChangesNothingAndKeepsEarlierSteps)
{
    const auto photos = addPhotos(2);
    drag(panel->slider(panel->m_nInsideSize), 10);
    release(panel->slider(panel->m_nInsideSize));
    // Both modes block the release: the outer size stays 0 and the stack keeps the 2 actions of
    // the inner release.
    for (int mode : {1, 2}) {
        document.editMode = mode;
        drag(panel->slider(panel->m_nOutsideSize), 90);
        release(panel->slider(panel->m_nOutsideSize));
        for (const auto& photo : photos)
            EXPECT_EQ(photo->getIntPropertyValue(P::OuterGlowSize), 0) << mode;
        EXPECT_EQ(actions(), 2) << mode;
    }
    // Takes back the release made before the edit modes, so neither blocked release left a step of
    // its own.
    EXPECT_EQ(undo(), 2);
    EXPECT_EQ(photos[0]->getIntPropertyValue(P::InnerGlowSize), 0);
}

TEST_F(GlowPanelTest, AFirstStartShowsABlueInnerAndARedOuterSwatch)
{
    EXPECT_EQ(panel->m_oInsideGlowColor, platform::Color(0, 0, 1, 1));
    EXPECT_EQ(panel->m_oOutsideGlowColor, platform::Color(1, 0, 0, 1));
    EXPECT_EQ(swatchOf(panel->gloInsideColorBtn), QColor(Qt::blue));
    EXPECT_EQ(swatchOf(panel->gloOutsideColorBtn), QColor(Qt::red));
    // Without a stored default the panel falls back to blue and red; once one is stored,
    // setInitialValues() reads it and repaints the swatch.
    settings.values[QStringLiteral("DefaultColorInnerGlow")] = QColor(Qt::green);
    panel->setInitialValues();
    EXPECT_EQ(swatchOf(panel->gloInsideColorBtn), QColor(Qt::green));
}

TEST_F(GlowPanelTest, TheInnerResetKeepsTheOuterGlowAndWritesThePanelsColour)
{
    const auto photos = addPhotos(2);
    for (const auto& photo : photos) {
        photo->setProperty(P::InnerGlowSize, 40);
        photo->setProperty(P::InnerGlowSpread, 30);
        photo->setProperty(P::OuterGlowSize, 60);
        photo->setProperty(P::OuterGlowOpacity, 20);
    }
    // Green differs from the blue the panel starts with, so the check below tells the panel's
    // current colour from the default.
    panel->m_oInsideGlowColor = platform::Color(0, 1, 0, 1);
    panel->gloInsideResetBtn->click();
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::InnerGlowSize), 0);
        // The inner glow's spread is neutral at 100, its size at 0.
        EXPECT_EQ(photo->getIntPropertyValue(P::InnerGlowSpread), 100);
        EXPECT_EQ(photo->getColorPropertyValue(P::InnerGlowColor), platform::Color(0, 1, 0, 1));
        EXPECT_EQ(photo->getIntPropertyValue(P::OuterGlowSize), 60);
        EXPECT_EQ(photo->getIntPropertyValue(P::OuterGlowOpacity), 20);
    }
    EXPECT_EQ(actions(), 2);
}

// Both glows form one group for an entry: typing the outer opacity also writes the panel's inner
// size of 15 over the second photo's 70.
TEST_F(GlowPanelTest, AnOuterEntryAlsoWritesTheInnerValues)
{
    const auto photos = addPhotos(2);
    photos[1]->setProperty(P::InnerGlowSize, 70);
    panel->setControlValue(panel->m_nInsideSize, 15);
    type(panel->field(panel->m_nOutsideOpacity), QStringLiteral("45"));
    for (const auto& photo : photos) {
        EXPECT_EQ(photo->getIntPropertyValue(P::OuterGlowOpacity), 45);
        EXPECT_EQ(photo->getIntPropertyValue(P::InnerGlowSize), 15);
    }
    EXPECT_EQ(actions(), 2);
}

TEST_F(GlowPanelTest, TheColourDialogWritesTheColourAsOneStepEvenWhenCancelled)
{
    const auto photos = addPhotos(2);
    // Kept as the panel always did: a cancelled dialog still writes the unchanged colour.
    answerColorDialog(std::nullopt);
    // The call blocks while the dialog is open. The answer has to be queued before it, as its
    // timer fires inside the dialog's own event loop.
    panel->onGloOutsideColorBtnClicked();
    EXPECT_EQ(actions(), 2);
    // Cancelling still records a step but does not store a previous colour.
    EXPECT_FALSE(preference(QStringLiteral("PreviousColorOuterGlow")));
    for (const auto& photo : photos)
        EXPECT_EQ(photo->getColorPropertyValue(P::OuterGlowColor), platform::Color(1, 0, 0, 1));

    const platform::Color yellow(1, 1, 0, 1);
    answerColorDialog(yellow);
    panel->onGloOutsideColorBtnClicked();
    // 2 actions from the cancelled dialog and 2 from the applied one.
    EXPECT_EQ(actions(), 4);
    EXPECT_EQ(preference(QStringLiteral("PreviousColorOuterGlow")), yellow);
    for (const auto& photo : photos)
        EXPECT_EQ(photo->getColorPropertyValue(P::OuterGlowColor), yellow);
    EXPECT_EQ(swatchOf(panel->gloOutsideColorBtn), QColor(Qt::yellow));
}

TEST_F(GlowPanelTest, InAnEditModeOnlyTheOuterColourButtonOpensTheDialog)
{
    addPhotos(1);
    document.editMode = 1;
    // The counter is static and runs on through all tests of the process, so only its growth means
    // something.
    const int before = answeredDialogs();
    // No answer is queued for this button; a dialog opened here would wait with nothing to close
    // it.
    panel->onGloInsideColorBtnClicked();
    EXPECT_EQ(answeredDialogs(), before);
    answerColorDialog(platform::Color(0, 1, 1, 1));
    panel->onGloOutsideColorBtnClicked();
    EXPECT_EQ(answeredDialogs(), before + 1);
    // The panel takes the new colour even in an edit mode, while the count of 0 below shows that
    // no object was written.
    EXPECT_EQ(panel->m_oOutsideGlowColor, platform::Color(0, 1, 1, 1));
    EXPECT_EQ(actions(), 0);
}

} // namespace
