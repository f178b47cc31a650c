// The pattern of the effect panels: a drag changes only the panel, a release, a field entry and a
// reset each write to every selected object as one undo step, and nothing happens without a page
// or a selection.
#include "EffectPanelFixture.h"

#include "panels/effects/EffectPanelPattern.h"

#include <QGridLayout>

using namespace jorv::test;
using namespace jorv::test::effectfakes;
using effectpanels::EffectControl;
using effectpanels::EffectPanelPattern;
using effectpanels::StepStyle;

namespace {

// Each id serves twice: a control of the panel below is bound to it, and the tests read and write
// the objects' property through it, so both sides must use the same constant.
constexpr unsigned kSoftness = 9717;
constexpr unsigned kOpacity = 9719;
constexpr unsigned kBlur = 9720;

// Two groups: opacity and softness (which brings an entry into its range), and blur/sharpen.
class TwoGroupPanel : public EffectPanelPattern {
public:
    // What a control leaves out keeps its default, and the tests rest on those defaults: opacity
    // and softness are in group 0, softness is neutral at 0, and entries are accepted up to 100.
    TwoGroupPanel()
    {
        // A layout constructed with the panel as its parent becomes the panel's layout and is
        // deleted with it.
        auto* grid = new QGridLayout(this);
        opacity = addControl({.propertyId = kOpacity, .neutral = 100}, grid, 0);
        softness = addControl({.propertyId = kSoftness, .clampEntry = true}, grid, 1);
        // Four characters are just enough for "-100". Group 1 keeps the blur out of the entries
        // and resets of group 0.
        blur = addControl({.propertyId = kBlur,
                           .minimum = -100,
                           .maxChars = 4,
                           .negatives = true,
                           .stepping = false,
                           .group = 1},
                          grid, 2);
    }
    // The indexes returned by addControl; slider(), field() and value() take them, and the case
    // table further down picks a control through a pointer to one of these members.
    int opacity = 0;
    int softness = 0;
    int blur = 0;
};

// The panel is built with the fixture, after the base's services and page and before SetUp. Tests
// make a gesture on the panel, then look at three places: the selected objects' properties, the
// view's counters and the undo stack.
class EffectPanelPatternTest : public EffectPageTest {
protected:
    TwoGroupPanel panel;
};

// A step holds one action for each object written. actions() counts actions while undo() takes
// back a whole step, so two objects give 2 in both, and a single undo() returning 2 shows that
// they went in together.
TEST_F(EffectPanelPatternTest, ADragChangesOnlyThePanelAndTheReleaseWritesOneStep)
{
    const auto shapes = addPhotos(2);
    drag(panel.slider(panel.opacity), 40);
    EXPECT_EQ(panel.value(panel.opacity), 40);
    EXPECT_EQ(panel.field(panel.opacity)->text(), QStringLiteral("40"));
    // 100 is the opacity the photos start with; up to here only the panel has moved to 40.
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->getIntPropertyValue(kOpacity), 100);
    EXPECT_EQ(actions(), 0);

    release(panel.slider(panel.opacity));
    for (const auto& shape : shapes) {
        EXPECT_EQ(shape->getIntPropertyValue(kOpacity), 40);
        EXPECT_TRUE(shape->m_bValueChanged);
    }
    EXPECT_EQ(actions(), 2);
    // Invalidation is counted per object, the key once for the whole step.
    EXPECT_EQ(view.invalidated, 2);
    EXPECT_EQ(view.keyed, 1);
    EXPECT_EQ(undo(), 2);
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->getIntPropertyValue(kOpacity), 100);
}

// An entry writes the panel's values for the whole group, not just the field typed in. The panel
// still holds softness 0, so the 50 set on the first photo is overwritten when opacity is typed.
TEST_F(EffectPanelPatternTest, AFieldEntryWritesEveryValueOfItsGroupOnly)
{
    const auto shapes = addPhotos(2);
    // setProperty goes straight to the object: the panel does not learn of it and no action is
    // recorded, which is why the count below is 2.
    shapes[0]->setProperty(kSoftness, 50);
    shapes[1]->setProperty(kBlur, -20);
    type(panel.field(panel.opacity), QStringLiteral("30"));
    for (const auto& shape : shapes) {
        EXPECT_EQ(shape->getIntPropertyValue(kOpacity), 30);
        EXPECT_EQ(shape->getIntPropertyValue(kSoftness), 0);
    }
    EXPECT_EQ(shapes[1]->getIntPropertyValue(kBlur), -20);
    EXPECT_EQ(panel.slider(panel.opacity)->value(), 30);
    EXPECT_EQ(actions(), 2);
    // Two objects were written, but the view is redrawn once for the entry.
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(undo(), 2);
    EXPECT_EQ(shapes[0]->getIntPropertyValue(kSoftness), 50);
}

TEST_F(EffectPanelPatternTest, AChangeThatAltersNothingIsNoStepAndKeepsTheRedo)
{
    const auto shapes = addPhotos(2);
    type(panel.field(panel.opacity), QStringLiteral("30"));
    EXPECT_EQ(actions(), 2);
    // The entry ends again as the field loses the focus to the page: nothing more to undo.
    emit panel.field(panel.opacity)->editingFinished();
    // Still 2 and not 4, because both objects already hold 30.
    EXPECT_EQ(actions(), 2);
    EXPECT_EQ(undo(), 2);
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->getIntPropertyValue(kOpacity), 100);

    // A reset of values already neutral records nothing and leaves the undone step redoable.
    EXPECT_TRUE(panel.resetGroup(1));
    // The undo above emptied the undo stack. That the redo still returns 2 shows the reset did not
    // drop the undone step, although resetGroup returned true.
    EXPECT_EQ(actions(), 0);
    EXPECT_EQ(UMRedoStep(&document), 2);
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->getIntPropertyValue(kOpacity), 30);
}

TEST_F(EffectPanelPatternTest, EntriesOutsideTheRangeAreRefusedOrBroughtIn)
{
    const auto shape = addPhoto();
    // An empty written value means the entry is refused and the object keeps what it had; shown is
    // the field's text afterwards.
    struct Case {
        const char* name;
        int TwoGroupPanel::*control;
        const char* typed;
        std::optional<int> written;
        const char* shown;
    };
    // The same "150" is refused for opacity, whose field falls back to 100, but is brought to 100
    // for softness, which has clampEntry. Both fields show "100", so only the written column tells
    // the two apart.
    const Case cases[] = {
        {"above the range", &TwoGroupPanel::opacity, "150", std::nullopt, "100"},
        {"below the range", &TwoGroupPanel::opacity, "-5", std::nullopt, "100"},
        {"clamped above", &TwoGroupPanel::softness, "150", 100, "100"},
        {"negative blur", &TwoGroupPanel::blur, "-40", -40, "-40"},
        {"at the bound", &TwoGroupPanel::blur, "100", 100, "100"},
    };
    for (const Case& c : cases) {
        // A new panel for each case starts from neutral values, so a refused entry falls back to a
        // known text and not to what the previous case typed.
        TwoGroupPanel fresh;
        const int index = fresh.*(c.control);
        const unsigned id = fresh.control(index).propertyId;
        const int before = shape->getIntPropertyValue(id);
        // The photo and the undo stack are shared by the cases, so each case is judged by the
        // growth of the stack: 0, 0, 1, 1, 1.
        const long recorded = actions();
        type(fresh.field(index), QString::fromLatin1(c.typed));
        EXPECT_EQ(fresh.field(index)->text(), QString::fromLatin1(c.shown)) << c.name;
        EXPECT_EQ(shape->getIntPropertyValue(id), c.written.value_or(before)) << c.name;
        EXPECT_EQ(actions() - recorded, c.written ? 1 : 0) << c.name;
    }
}

TEST_F(EffectPanelPatternTest, AResetIsOneStepOverTheSelectionAndKeepsOtherGroups)
{
    const auto shapes = addPhotos(3);
    for (const auto& shape : shapes) {
        shape->setProperty(kOpacity, 20);
        shape->setProperty(kSoftness, 70);
        shape->setProperty(kBlur, 35);
    }
    // Moves the panel alone off its neutral value; otherwise it would show 100 already and the
    // checks after the reset would prove nothing about it.
    panel.setControlValue(panel.opacity, 20);
    EXPECT_TRUE(panel.resetGroup(0));
    EXPECT_EQ(panel.value(panel.opacity), 100);
    EXPECT_EQ(panel.field(panel.opacity)->text(), QStringLiteral("100"));
    for (const auto& shape : shapes) {
        EXPECT_EQ(shape->getIntPropertyValue(kOpacity), 100);
        EXPECT_EQ(shape->getIntPropertyValue(kSoftness), 0);
        EXPECT_EQ(shape->getIntPropertyValue(kBlur), 35);
    }
    EXPECT_EQ(actions(), 3);
    EXPECT_EQ(view.redraws, 1);
    EXPECT_EQ(undo(), 3);
    // Nothing is left after one undo: the reset was not split, and the setProperty calls that
    // prepared the photos were not recorded.
    EXPECT_EQ(undo(), 0);
}

TEST_F(EffectPanelPatternTest, AResetOnTheKnobWritesTheCutoffAsOneStep)
{
    const auto shapes = addPhotos(2);
    drag(panel.slider(panel.blur), -40);
    release(panel.slider(panel.blur));
    // The reset must start from a written -40, or the zeros expected below could simply be the
    // starting values.
    ASSERT_EQ(shapes[0]->getIntPropertyValue(kBlur), -40);
    // No release is posted after this call; the knob's reset has to write to the objects by
    // itself.
    panel.slider(panel.blur)->resetToCutoff();
    EXPECT_EQ(panel.value(panel.blur), 0);
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->getIntPropertyValue(kBlur), 0);
    EXPECT_EQ(undo(), 2);
    // Undo returns to -40 and not to the original 0, so the drag and the reset are separate steps.
    EXPECT_EQ(shapes[1]->getIntPropertyValue(kBlur), -40);
}

TEST_F(EffectPanelPatternTest, NothingHappensWithoutAPageOrASelection)
{
    const auto shape = addPhoto();
    const std::function<void()> gestures[] = {
        [&] { release(panel.slider(panel.opacity)); },
        [&] { type(panel.field(panel.softness), QStringLiteral("30")); },
        [&] { panel.resetGroup(1); },
    };
    // Each pass lacks exactly one thing: the first has a selected photo but no current page, the
    // second has the page but an empty selection.
    for (bool withPage : {false, true}) {
        documents->current = withPage ? &document : nullptr;
        view.selected.clear();
        if (!withPage)
            view.selected.push_back(shape);
        for (const auto& gesture : gestures)
            gesture();
        EXPECT_EQ(actions(), 0) << withPage;
        EXPECT_EQ(undo(), 0) << withPage;
        // place() cleared this flag, so a true here could only come from one of the gestures.
        EXPECT_FALSE(shape->m_bValueChanged) << withPage;
    }
    EXPECT_EQ(EffectPanelPattern::getSelectedObjsPosition(), 0);
}

TEST_F(EffectPanelPatternTest, TheStepStyleDecidesHowAStepEnds)
{
    struct Case {
        const char* name;
        StepStyle style;
        int invalidated;
        int keyed;
        int redraws;
        bool changed;
    };
    // A default style marks the objects changed, invalidates each of them and makes one key; the
    // quiet one turns these off and redraws the view once instead.
    StepStyle plain;
    StepStyle quiet;
    quiet.markChanged = false;
    quiet.invalObj = false;
    quiet.makeKey = false;
    quiet.redisplay = true;
    quiet.select = StepStyle::Select::LastOnly;
    const Case cases[] = {
        {"plain", plain, 2, 1, 0, true},
        {"quiet", quiet, 0, 0, 1, false},
    };
    for (const Case& c : cases) {
        // The view is shared by both cases, so its counters and selection start afresh; photos of
        // the first case stay on the page but are not written again.
        view.invalidated = view.keyed = view.redraws = 0;
        view.selected.clear();
        const auto shapes = addPhotos(2);
        // writeStep is called on the class, without a panel. The lock flag is a change that both
        // styles must write and undo alike.
        EXPECT_TRUE(EffectPanelPattern::writeStep([](CPaintObj& object) { object.m_bLock = true; },
                                                  c.style))
            << c.name;
        EXPECT_EQ(view.invalidated, c.invalidated) << c.name;
        EXPECT_EQ(view.keyed, c.keyed) << c.name;
        EXPECT_EQ(view.redraws, c.redraws) << c.name;
        for (const auto& shape : shapes) {
            EXPECT_TRUE(shape->m_bLock) << c.name;
            EXPECT_EQ(shape->m_bValueChanged, c.changed) << c.name;
        }
        EXPECT_EQ(undo(), 2) << c.name;
    }
}

TEST_F(EffectPanelPatternTest, InAnEditModeAStepHoldsNoActionAndUndoKeepsEarlierSteps)
{
    const auto shapes = addPhotos(2);
    drag(panel.slider(panel.softness), 25);
    release(panel.slider(panel.softness));
    ASSERT_EQ(actions(), 2);
    document.editMode = 1;
    StepStyle style;
    style.onlyInNormalMode = true;
    // The result is true although the function is not applied: softness stays at 25, not 90. A
    // caller cannot tell from the result that values were written.
    EXPECT_TRUE(EffectPanelPattern::writeStep(
        [](CPaintObj& object) { object.setProperty(kSoftness, 90); }, style));
    EXPECT_EQ(actions(), 2);
    for (const auto& shape : shapes)
        EXPECT_EQ(shape->getIntPropertyValue(kSoftness), 25);
    // The step undone is the release made before the edit mode, so the blocked step left no empty
    // one on top of it.
    EXPECT_EQ(undo(), 2);
    EXPECT_EQ(shapes[0]->getIntPropertyValue(kSoftness), 0);
}

} // namespace
