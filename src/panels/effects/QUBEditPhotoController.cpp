/*
 * Puts the rotation, skew and mirror state of the selected objects into controls and writes
 * changes back as undo steps. setValue fills the controls from one object. In the other direction
 * a slider, field or turn button first leaves its new number in the control, then
 * updatedDataOfSlider compares all three values with the selection, and only a difference leads to
 * writeStep. The skew resets and the mirror commands skip that comparison. The indices returned by
 * addControl are the key to all control access, so the constructor fills them before
 * setInitialValues runs.
 */
#include "panels/effects/QUBEditPhotoController.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "panels/effects/EffectColors.h"
#include "panels/widgets/QUBuBitmapButton.h"
#include "panels/widgets/TextField.h"

#include <QGridLayout>
#include <QHBoxLayout>

#include <algorithm>

using effectpanels::StepStyle;
namespace P = EffectProperty;

namespace {

// Rotation and skew steps end with the whole view redisplayed.
StepStyle turnStyle()
{
    StepStyle style;
    style.invalObj = false;
    style.makeKey = false;
    style.redisplay = true;
    return style;
}

// Both casts also match derived classes, and a null pointer gives false, so it never blocks
// skewing.
bool cannotSkew(const CPaintObj* object)
{
    return dynamic_cast<const CPaintShape*>(object) || dynamic_cast<const CPaintText*>(object);
}

} // namespace

QUBEditPhotoController::QUBEditPhotoController(QWidget* parent)
    : EffectPanelPattern(parent)
{
    setObjectName(QStringLiteral("QUBEditPhotoController"));
    auto* grid = new QGridLayout(this);
    grid->setContentsMargins(0, 0, 0, 0);
    // Four characters are just enough for the longest entry, -180. Both ends belong to the range,
    // which is why pressTurn wraps only past them.
    m_nRotate = addControl({.propertyId = P::RotationAngle,
                            .minimum = -180,
                            .maximum = 180,
                            .maxChars = 4,
                            .negatives = true,
                            .clampEntry = true,
                            .labelKey = QStringLiteral("IDS_ROTATION")},
                           grid, 0);
    // Row 1 is left free for the turn buttons, so the skews take rows 2 and 3 and the mirrors row
    // 4.
    m_nXRotation = addControl({.propertyId = P::SkewDeltaX,
                               .minimum = -90,
                               .maximum = 90,
                               .negatives = true,
                               .clampEntry = true,
                               .sliderOffset = 90,
                               .labelKey = QStringLiteral("IDS_SKEW_X"),
                               .sliderReversed = true},
                              grid, 2);
    m_nYRotation = addControl({.propertyId = P::SkewDeltaY,
                               .minimum = -90,
                               .maximum = 90,
                               .negatives = true,
                               .clampEntry = true,
                               .labelKey = QStringLiteral("IDS_SKEW_Y")},
                              grid, 3);
    // The arrows lie outside Latin-1, so the glyphs go through fromUtf8 and the narrow literals
    // must be compiled as UTF-8; the tooltip keys are plain ASCII.
    const auto button = [this](const char* glyph, const char* tip, int kind) {
        return effectpanels::makeGlyphButton(this, QString::fromUtf8(glyph),
                                             QString::fromLatin1(tip), kind);
    };
    const int push = QUBuBitmapButton::PushButton;
    m_btnCCW = button("\u21ba", "IDS_ROTATE_CCW", push);
    m_btnCW = button("\u21bb", "IDS_ROTATE_CW", push);
    m_btnFlip180 = button("\u21b7", "IDS_ROTATE_180", push);
    m_btnReset = button("0", "IDS_RESET", push);
    m_btnResetX = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    m_btnResetY = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    m_btnFlipH = button("\u21c6", "IDS_FLIP_H", QUBuBitmapButton::ToggleButton);
    m_btnFlipV = button("\u21c5", "IDS_FLIP_V", QUBuBitmapButton::ToggleButton);
    m_btnResetFlip = effectpanels::makeResetButton(this, QStringLiteral("IDS_RESET"));
    auto* turns = new QHBoxLayout;
    for (QUBuBitmapButton* b : {m_btnCCW, m_btnCW, m_btnFlip180, m_btnReset})
        turns->addWidget(b);
    turns->addStretch(1);
    grid->addLayout(turns, 1, 1, 1, 2);
    grid->addWidget(m_btnResetX, 2, 3);
    grid->addWidget(m_btnResetY, 3, 3);
    auto* mirrors = new QHBoxLayout;
    for (QUBuBitmapButton* b : {m_btnFlipH, m_btnFlipV})
        mirrors->addWidget(b);
    mirrors->addStretch(1);
    mirrors->addWidget(m_btnResetFlip);
    grid->addLayout(mirrors, 4, 1, 1, 3);

    // All four share one handler that tells them apart by pointer. The lambda copies b, because
    // the loop variable is gone by the time of a click.
    for (QUBuBitmapButton* b : {m_btnCCW, m_btnCW, m_btnFlip180, m_btnReset})
        connect(b, &QAbstractButton::clicked, this, [this, b] { pressTurn(b); });
    connect(m_btnResetX, &QAbstractButton::clicked, this, &QUBEditPhotoController::onResetX);
    connect(m_btnResetY, &QAbstractButton::clicked, this, &QUBEditPhotoController::onResetY);
    connect(m_btnFlipH, &QAbstractButton::clicked, this, [this] { flipHV(kFlipHorizontal); });
    connect(m_btnFlipV, &QAbstractButton::clicked, this, [this] { flipHV(kFlipVertical); });
    connect(m_btnResetFlip, &QAbstractButton::clicked, this,
            &QUBEditPhotoController::onBnClickedBtnFlipReset);
    // Has to come last: it sets the controls added above and dereferences both mirror buttons.
    setInitialValues();
}

void QUBEditPhotoController::setFlipState(QUBuBitmapButton* button, bool on)
{
    // setChecked emits no clicked signal, so showing a state here does not start flipHV.
    button->setChecked(on);
    button->useBitmapImageType(on ? QUBuBitmapButton::On : QUBuBitmapButton::Normal);
}

void QUBEditPhotoController::setInitialValues()
{
    setGroupNeutral(0);
    setFlipState(m_btnFlipH, false);
    setFlipState(m_btnFlipV, false);
}

void QUBEditPhotoController::enableControls(bool enable)
{
    enableSliders(enable);
    // Enabling also switches the skew resets on, whatever is selected, so a setValue has to follow
    // for the skew rule to hold again.
    for (QUBuBitmapButton* b : {m_btnReset, m_btnCW, m_btnCCW, m_btnFlip180, m_btnResetX,
                                m_btnResetY, m_btnFlipH, m_btnFlipV, m_btnResetFlip})
        b->setEnabled(enable);
}

void QUBEditPhotoController::setValue(CPaintObj* object)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page || !object)
        return;
    const undo::PaintObjList& selection = page->selection;
    // With fewer than two objects selected the object shown decides, which also covers an empty
    // selection. With two or more, a single text is enough to give true, even if the object shown
    // could be skewed on its own.
    const bool skewless = selection.size() < 2
        ? cannotSkew(object)
        : std::any_of(selection.begin(), selection.end(),
                      [](const undo::PaintObjPtr& o) { return cannotSkew(o.get()); });
    // Runs in both directions, so the skew controls come back once the selection can be skewed
    // again.
    for (int index : {m_nXRotation, m_nYRotation})
        enableControl(index, !skewless);
    m_btnResetX->setEnabled(!skewless);
    m_btnResetY->setEnabled(!skewless);
    readGroup(0, *object);
    setFlipState(m_btnFlipH, object->m_iFlipH != 0);
    setFlipState(m_btnFlipV, object->m_iFlipV != 0);
}

void QUBEditPhotoController::setProperties(CPaintObj* object)
{
    if (!object)
        return;
    object->m_bValueChanged = true;
    object->setProperty(P::SkewDeltaX, value(m_nXRotation));
    // Only the X skew is taken from the panel. Y is written as 0 whatever its control shows, and
    // the control is then set to 0 so that panel and object agree.
    object->setProperty(P::SkewDeltaY, 0);
    setControlValue(m_nYRotation, 0);
    if (object->m_iFlipH) {
        object->m_iFlipH = 0;
        object->notifyOutline();
        setFlipState(m_btnFlipH, false);
    }
    if (object->m_iFlipV) {
        object->m_iFlipV = 0;
        object->notifyOutline();
        setFlipState(m_btnFlipV, false);
    }
    // The flag says whether there is an angle at all, as in commitOne: 0 gives false, -90 gives
    // true.
    object->m_bRotation = value(m_nRotate) != 0;
    object->setProperty(P::RotationAngle, value(m_nRotate));
    object->notifyOutline();
}

bool QUBEditPhotoController::updatedDataOfSlider(const undo::PaintObjList& objects) const
{
    // One differing object is enough: with the panel at 30 and objects at 30 and 0, the second
    // gives true. An empty list gives false, so no step is made for it.
    return std::any_of(objects.begin(), objects.end(), [this](const undo::PaintObjPtr& o) {
        return o->getIntPropertyValue(P::RotationAngle) != value(m_nRotate)
            || o->getIntPropertyValue(P::SkewDeltaX) != value(m_nXRotation)
            || o->getIntPropertyValue(P::SkewDeltaY) != value(m_nYRotation);
    });
}

void QUBEditPhotoController::commitOne(int index)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    // The control must already hold the new value here. The test covers all three values, so a
    // release that leaves the rotation alone still makes a step if some object's skew differs from
    // the panel.
    if (!page || !updatedDataOfSlider(page->selection))
        return;
    // Only this one property is written, so the objects keep their own other values. The number is
    // read once and captured by value; this->value is spelled out because the local of the same
    // name hides the method.
    const unsigned id = control(index).propertyId;
    const int value = this->value(index);
    const bool rotation = index == m_nRotate;
    writeStep(
        [id, value, rotation](CPaintObj& object) {
            if (rotation)
                object.m_bRotation = value != 0;
            object.setProperty(id, value);
            if (rotation)
                object.notifyOutline();
        },
        turnStyle());
}

void QUBEditPhotoController::sliderReleased(int index)
{
    commitOne(index);
}

void QUBEditPhotoController::fieldEntered(int index)
{
    const std::optional<effectpanels::EditedPage> page = editedPage();
    if (!page)
        return;
    // The entry is brought into its range first, so an entry that changes nothing makes no step.
    const int typed = field(index)->intValue();
    // A rotation typed as 250 becomes 180, and -200 becomes -180; if all selected objects already
    // match the panel after that, nothing is written.
    setControlValue(index, std::clamp(typed, control(index).minimum, control(index).maximum));
    if (!updatedDataOfSlider(page->selection))
        return;
    // Unlike commitOne this writes the whole group, so the objects take over all the values shown,
    // not just the one typed.
    writeStep(
        [this](CPaintObj& object) {
            object.m_bRotation = true;
            writeGroup(0, object);
        },
        turnStyle());
}

void QUBEditPhotoController::pressTurn(QUBuBitmapButton* button)
{
    if (!editedPage())
        return;
    // The turn starts from the angle shown, not from each object's own: with 30 shown, a clockwise
    // turn gives every selected object 120. Results past the ends wrap by 360: 135 + 90 = 225
    // becomes -135, and -135 - 90 = -225 becomes 135. Exactly 180 or -180 stays.
    int r = value(m_nRotate);
    if (button == m_btnCW)
        r = r + 90 > 180 ? r + 90 - 360 : r + 90;
    else if (button == m_btnFlip180)
        r = r + 180 > 180 ? r + 180 - 360 : r + 180;
    else if (button == m_btnCCW)
        r = r - 90 < -180 ? r - 90 + 360 : r - 90;
    else if (button == m_btnReset)
        r = 0;
    else
        return;
    // Must precede commitOne, which reads the new angle back from the control.
    setControlValue(m_nRotate, r);
    commitOne(m_nRotate);
}

void QUBEditPhotoController::resetSkew(int index)
{
    if (getSelectedObjsPosition() == 0)
        return;
    // The control is zeroed along with the objects, and the other skew axis is left alone.
    setControlValue(index, 0);
    const unsigned id = control(index).propertyId;
    StepStyle style;
    style.makeKey = false;
    writeStep([id](CPaintObj& object) { object.setProperty(id, 0); }, style);
}

void QUBEditPhotoController::onResetX()
{
    resetSkew(m_nXRotation);
}

void QUBEditPhotoController::onResetY()
{
    resetSkew(m_nYRotation);
}

void QUBEditPhotoController::flipHV(int id)
{
    // Any id other than kFlipHorizontal is treated as vertical.
    const bool horizontal = id == kFlipHorizontal;
    QUBuBitmapButton* button = horizontal ? m_btnFlipH : m_btnFlipV;
    StepStyle style;
    style.select = StepStyle::Select::None;
    style.makeKey = false;
    writeStep(
        [horizontal, button](CPaintObj& object) {
            auto* photo = dynamic_cast<CPaintPhoto*>(&object);
            // A reference into the object, so the toggle below changes the object itself. Each
            // object toggles its own state: in a mixed selection, 0 and 1 become 1 and 0.
            char& flag = horizontal ? object.m_iFlipH : object.m_iFlipV;
            // Set to 1 whether the mirror goes on or off, so this photo flag does not follow the
            // toggle.
            if (photo)
                (horizontal ? photo->m_bHorFlip : photo->m_bVerFlip) = 1;
            flag = flag ? 0 : 1;
            object.notifyOutline();
            // A rotation from before a crop turns the other way once mirrored. It is part of the
            // step, so that a redo gives the object the mirror left.
            if (photo && photo->m_iRotateAngelB4Crop != 0) {
                // An angle of 15 becomes -15, and a second mirroring brings 15 back. Both photo
                // flags are then cleared, including the one just set.
                photo->m_iRotateAngelB4Crop = -photo->m_iRotateAngelB4Crop;
                photo->m_bHorFlip = 0;
                photo->m_bVerFlip = 0;
            }
            // Called for each object in turn, so with a mixed selection the button ends up showing
            // the last one handled.
            setFlipState(button, flag != 0);
        },
        style);
}

void QUBEditPhotoController::onBnClickedBtnFlipReset()
{
    StepStyle style;
    style.makeKey = false;
    writeStep(
        [this](CPaintObj& object) {
            // Only a mirror that is on is cleared and announced, so an unmirrored object causes no
            // outline notice.
            if (object.m_iFlipH) {
                object.m_iFlipH = 0;
                object.notifyOutline();
                setFlipState(m_btnFlipH, false);
            }
            if (object.m_iFlipV) {
                object.m_iFlipV = 0;
                object.notifyOutline();
                setFlipState(m_btnFlipV, false);
            }
        },
        style);
}
