// The photo-edit panel: turns, clamped entries, the reversed skew X slider, steps only when
// something changes, mirroring and what disables skewing.
#include "EffectPanelFixture.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "panels/effects/QUBEditPhotoController.h"
#include "panels/widgets/QUBuBitmapButton.h"

using namespace jorv::test;
using namespace jorv::test::effectfakes;
namespace P = EffectProperty;

namespace {

// Gives each test a fresh photo-edit panel with its controls enabled, on top of the page, document
// and view that the base fixture provides. A test places objects, hands one to the panel with
// setValue, works a control, and then reads the object's properties and the number of steps made
// or undone.
class PhotoEditPanelTest : public EffectPageTest {
protected:
    void SetUp() override
    {
        // GoogleTest calls only the most derived SetUp, so the base fixture is prepared only
        // through this call.
        EffectPageTest::SetUp();
        panel = std::make_unique<QUBEditPhotoController>();
        panel->enableControls(true);
    }
    std::unique_ptr<QUBEditPhotoController> panel;
};

// A turn adds or takes 90 degrees and wraps what leaves -180 to 180. Clockwise from 180 gives 270,
// which becomes -90; counterclockwise from -180 gives -270, which becomes 90. Both ends of the
// range stand as they are: -90 turned back gives -180, not 180.
TEST_F(PhotoEditPanelTest, TurnsWrapIntoTheRange)
{
    struct Case {
        int from;
        // A pointer to member lets the table name a button without a panel; it is applied to the
        // fixture's panel in the loop.
        QUBuBitmapButton* QUBEditPhotoController::*button;
        int to;
    };
    const Case cases[] = {
        {180, &QUBEditPhotoController::m_btnCW, -90},
        {180, &QUBEditPhotoController::m_btnCCW, 90},
        {90, &QUBEditPhotoController::m_btnCW, 180},
        {-90, &QUBEditPhotoController::m_btnCCW, -180},
        {-180, &QUBEditPhotoController::m_btnCCW, 90},
        {0, &QUBEditPhotoController::m_btnFlip180, 180},
        {180, &QUBEditPhotoController::m_btnFlip180, 0},
        {45, &QUBEditPhotoController::m_btnReset, 0},
    };
    const auto photo = addPhoto();
    for (const Case& c : cases) {
        // The angle is written before setValue, so the panel receives the photo in the starting
        // state of this case.
        photo->setProperty(P::RotationAngle, c.from);
        panel->setValue(photo.get());
        panel->pressTurn((*panel).*(c.button));
        EXPECT_EQ(photo->getIntPropertyValue(P::RotationAngle), c.to) << c.from << "->" << c.to;
        EXPECT_EQ(panel->slider(panel->m_nRotate)->value(), c.to);
        // The flag follows the resulting angle: it is false after 180 is flipped to 0 and after 45
        // is reset, and true in the other cases.
        EXPECT_EQ(photo->m_bRotation, c.to != 0);
        // One press makes one step, and undoing it here leaves nothing for the next case to count.
        EXPECT_EQ(undo(), 1);
    }
}

TEST_F(PhotoEditPanelTest, EntriesAreClampedAndTheSkewXSliderRunsTheOtherWay)
{
    // The last number is the slider's position. For skew X it is 90 minus the skew, so -90 stands
    // at 180, -30 at 120 and 90 at 0; for the other two rows it equals the stored value.
    const EntryCase<QUBEditPhotoController> cases[] = {
        {&QUBEditPhotoController::m_nRotate, "200", P::RotationAngle, 180, 180},
        {&QUBEditPhotoController::m_nYRotation, "-95", P::SkewDeltaY, -90, -90},
        {&QUBEditPhotoController::m_nXRotation, "-95", P::SkewDeltaX, -90, 180},
        {&QUBEditPhotoController::m_nXRotation, "-30", P::SkewDeltaX, -30, 120},
        {&QUBEditPhotoController::m_nXRotation, "90", P::SkewDeltaX, 90, 0},
    };
    const auto photo = addPhoto();
    for (const auto& c : cases) {
        panel->setValue(photo.get());
        expectEntry(*panel, c, *photo);
    }
    // Dragging the skew X slider to its left end means skew 90.
    drag(panel->slider(panel->m_nXRotation), 0);
    EXPECT_EQ(panel->value(panel->m_nXRotation), 90);
}

// A step is made only when some selected photo differs from the panel's value, whether it comes
// from the slider or from the entry field.
TEST_F(PhotoEditPanelTest, AReleaseAtTheObjectsValueMakesNoStep)
{
    const auto photos = addPhotos(2);
    for (const auto& photo : photos)
        photo->setProperty(P::RotationAngle, 30);
    panel->setValue(photos[0].get());
    release(panel->slider(panel->m_nRotate));
    type(panel->field(panel->m_nRotate), QStringLiteral("30"));
    EXPECT_EQ(actions(), 0);
    // This bypasses the panel, whose slider still stands at 30. The release then counts two
    // actions, although the first photo already had that angle.
    photos[1]->setProperty(P::RotationAngle, 10);
    release(panel->slider(panel->m_nRotate));
    EXPECT_EQ(actions(), 2);
    EXPECT_EQ(photos[1]->getIntPropertyValue(P::RotationAngle), 30);
}

// The mirror flag and the angle from before the crop must change together, in the click as well as
// in its undo and redo: 25 becomes -25, then 25, then -25 again.
TEST_F(PhotoEditPanelTest, MirroringACroppedPhotoNegatesItsEarlierRotation)
{
    const auto photo = addPhoto();
    photo->m_iRotateAngelB4Crop = 25;
    panel->m_btnFlipH->click();
    EXPECT_EQ(photo->m_iFlipH, 1);
    EXPECT_EQ(photo->m_iRotateAngelB4Crop, -25);
    // The mirroring is recorded in m_iFlipH alone; this other flag stays zero.
    EXPECT_EQ(photo->m_bHorFlip, 0);
    EXPECT_TRUE(panel->m_btnFlipH->isChecked());
    EXPECT_EQ(undo(), 1);
    EXPECT_EQ(photo->m_iFlipH, 0);
    EXPECT_EQ(photo->m_iRotateAngelB4Crop, 25);
    // The step's redo gives the mirrored object with its negated rotation.
    EXPECT_EQ(UMRedoStep(&document), 1);
    EXPECT_EQ(photo->m_iFlipH, 1);
    EXPECT_EQ(photo->m_iRotateAngelB4Crop, -25);

    panel->m_btnResetFlip->click();
    EXPECT_EQ(photo->m_iFlipH, 0);
    EXPECT_FALSE(panel->m_btnFlipH->isChecked());
}

TEST_F(PhotoEditPanelTest, ShapesAndSingleLineTextsCannotBeSkewed)
{
    struct Case {
        const char* name;
        std::vector<int> kinds; // 0 photo, 1 shape, 2 multi-line text
        bool skew;
    };
    // One shape is enough to disable skewing for the whole selection. In "shape and photo" the
    // photo comes last and is the one given to setValue, so the panel has to look beyond that
    // object.
    const Case cases[] = {
        {"one photo", {0}, true},     {"one multi-line text", {2}, true},
        {"one shape", {1}, false},    {"shape and photo", {1, 0}, false},
        {"two photos", {0, 0}, true},
    };
    for (const Case& c : cases) {
        // Objects of the previous case must not count in this one.
        view.selected.clear();
        std::shared_ptr<CPaintObj> last;
        for (int kind : c.kinds) {
            if (kind == 0)
                last = addPhoto();
            else if (kind == 1)
                last = addShape();
            else
                last = place(std::make_shared<CPaintMultiLineText>());
        }
        panel->setValue(last.get());
        EXPECT_EQ(panel->slider(panel->m_nXRotation)->isEnabled(), c.skew) << c.name;
        EXPECT_EQ(panel->field(panel->m_nYRotation)->isEnabled(), c.skew) << c.name;
        EXPECT_EQ(panel->m_btnResetX->isEnabled(), c.skew) << c.name;
    }
}

// The order matters: setValue loads the photo's values, setInitialValues replaces them in the
// panel, and only then does setProperties write the panel's values to the photo.
TEST_F(PhotoEditPanelTest, TheResetOfAllEffectsLeavesNeutralValues)
{
    const auto photo = addPhoto();
    photo->setProperty(P::RotationAngle, 40);
    photo->setProperty(P::SkewDeltaX, 20);
    photo->setProperty(P::SkewDeltaY, -10);
    // The flip is a plain field of the object and not a numbered property, so the reset has to
    // clear it separately.
    photo->m_iFlipV = 1;
    panel->setValue(photo.get());
    panel->setInitialValues();
    panel->setProperties(photo.get());
    EXPECT_EQ(photo->getIntPropertyValue(P::RotationAngle), 0);
    EXPECT_EQ(photo->getIntPropertyValue(P::SkewDeltaX), 0);
    EXPECT_EQ(photo->getIntPropertyValue(P::SkewDeltaY), 0);
    EXPECT_EQ(photo->m_iFlipV, 0);
    EXPECT_FALSE(photo->m_bRotation);
}

} // namespace
