/*
 * Carries a page background's fill from the canvas to the fill dialog and back. launchColorPicker
 * is the whole command: offerFromCanvas builds the dialog's record, the runner shows it, and
 * applyFill writes the answer to the canvas between the creation and the recording of an undo
 * action. The kModes table turns the canvas's gradient mode into the dialog's brush and linear
 * mode, and gradientTypeCode supplies the mode on the way back. The canvas is fetched again after
 * the dialog, and a record that cannot be applied ends the command before undo is touched.
 */
#include "gallery/TemplateBackground.h"

#include "gallery/GalleryKinds.h"
#include "gallery/GalleryPrefs.h"

#include "UndoManager/CChangeBGAction.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBDrawView.h"
#include "panels/dialogs/FillDialogServices.h"
#include "panels/dialogs/QUBMacColorPicker.h"

#include "platform/Strings.h"

#include <array>

namespace gallery::background {

namespace {

constexpr int kSolidFill = 0;
constexpr int kGradientFill = 1;
constexpr int kTextureFill = 2;
constexpr int kStretchMode = 9022;
constexpr int kMapMode = 8;

struct ModeRow {
    int canvasMode;
    int brush;
    int linear;
};

// Keep these rows in step with gradientTypeCode, which applyFill uses for the opposite direction;
// otherwise a gradient could change its mode just by being opened and applied.
constexpr std::array<ModeRow, 6> kModes{{{9001, kBrushLinearGradient, 1},
                                         {9002, kBrushLinearGradient, 0},
                                         {9003, kBrushLinearGradient, 2},
                                         {9004, kBrushLinearGradient, 3},
                                         {9005, kBrushRectGradient, 4},
                                         {9006, kBrushRectGradient, 5}}};

// The content group the gallery's remembered content kind lists (kinds 1-4 and 6), or 0.
int groupOfLastLibrary()
{
    const int kind = prefs::preferenceInt(prefs::kLastLibrary, 0);
    // Kind 5 and values outside 1 to 6 give 0, which launchColorPicker takes as leaving the
    // thumbnail mode alone.
    return kind == 5 || kind < 1 || kind > 6 ? 0 : groupOfKind(kind);
}

} // namespace

CanvasFill canvasFillOf(const CCanvasData& canvas)
{
    CanvasFill fill;
    fill.type = canvas.getCanvasFillType();
    fill.solid = canvas.getCanvasSolidColor();
    fill.start = canvas.getCanvasGradientStartColor();
    fill.end = canvas.getCanvasGrtadientEndColor();
    fill.mode = canvas.getCanvasGradientFillMode();
    return fill;
}

FillOffer offerFromCanvas(const CanvasFill& fill)
{
    FillOffer offer;
    ClrPicker& data = offer.data;
    switch (fill.type) {
    case kSolidFill:
        data.m_StartColor = fill.solid.value_or(platform::Color(1.0f, 1.0f, 1.0f, 1.0f));
        data.m_BrushType = kBrushSolid;
        offer.hide = 2;
        break;
    case kGradientFill:
        data.m_StartColor = fill.start.value_or(platform::Color(1.0f, 0.0f, 0.0f, 1.0f));
        data.m_EndColor = fill.end.value_or(platform::Color(0.0f, 0.0f, 1.0f, 1.0f));
        // Set before the search, so a mode missing from the table still has a defined linear mode.
        // Mode 9005, for example, ends with the rectangular brush and linear mode 4.
        data.m_linearFillMode = 0;
        for (const ModeRow& row : kModes) {
            if (row.canvasMode == fill.mode) {
                data.m_BrushType = row.brush;
                data.m_linearFillMode = row.linear;
            }
        }
        offer.hide = 2;
        break;
    case kTextureFill: offer.hide = 2; break;
    default: break;
    }
    return offer;
}

QString buttonPictureFor(const ClrPicker& data)
{
    if (data.m_BrushType == kBrushSolid)
        return QStringLiteral("Fill_BG");
    return data.isGradient() ? QStringLiteral("Fill_Gradient") : QString();
}

bool applyFill(CCanvasData& canvas, const ClrPicker& data, int position)
{
    if (data.m_BrushType == kBrushSolid) {
        canvas.setPatternTypeForFill(kSolidFill);
        canvas.setPatternArgumentForFill(data.m_StartColor);
    } else if (data.isGradient()) {
        canvas.setPatternTypeForFill(kGradientFill);
        canvas.setPatternArgumentForFill(gradientTypeCode(data), data.m_StartColor, data.m_EndColor,
                                         kStretchMode, 0, 0);
    } else {
        // Returns before the canvas is touched, so neither the fill nor the modified flag changes.
        return false;
    }
    canvas.setShapeModifiedFlag(true);
    // For the whole spread the right background is given up, leaving the one just filled to cover
    // both pages.
    if (position == CCanvasData::kBothPages && canvas.getShapeObjRight() != nullptr)
        canvas.releaseRightRect();
    return true;
}

bool launchColorPicker(QUBDrawView& view, int position, const FillDialogRunner& run)
{
    QUBDocument* document = view.qubDocument();
    if (document == nullptr || !document->getCanvasData())
        return false;
    FillOffer offer = offerFromCanvas(*document->getCanvasData());
    // An empty runner counts as a cancel; calling an empty std::function would throw.
    if (!run || !run(platform::Strings::localized(QStringLiteral("Fill Background")), offer))
        return false;
    // The dialog may have closed the page while it was up.
    const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
    if (!canvas)
        return false;
    // applyFill would refuse such a record, so it is caught here, before an undo step without a
    // change is started.
    if (offer.data.m_BrushType != kBrushSolid && !offer.data.isGradient())
        return false;
    view.pushLastActionNumbers(1);
    // The action is created while the canvas still has its old fill and is recorded once the new
    // one is written. setLastAction gets a plain pointer; ownership stays here until record takes
    // it.
    auto action = std::make_unique<CChangeBGAction>(&view, undo::actionids::kEdit, canvas);
    view.setLastAction(action.get());
    // Must come before applyFill, which writes to whichever background the canvas is editing for
    // this position.
    canvas->initializeRightRectForPage(position);
    applyFill(*canvas, offer.data, position);
    CMAction::record(std::move(action));
    if (IGalleryPanel* gallery = PageViewServices::gallery())
        gallery->setRemoveTextureEnabled(canvas->getFillType() == kTextureFill);
    if (const int group = groupOfLastLibrary(); group != 0)
        FillDialogServices::host().setThumbOpenMode(group);
    canvas->PaintCanvas(&view, kMapMode);
    view.setNeedsDisplay();
    return true;
}

bool runFillDialog(const QString& title, FillOffer& offer)
{
    QUBMacColorPicker picker;
    picker.m_nObjectType = kFillBackground;
    picker.m_szColorPickerTitle = title;
    picker.m_blHide = offer.hide;
    picker.m_dlgPickerData = offer.data;
    const int result = picker.runModal();
    // Copied back after a cancel too, so the caller must look at the result before using the
    // record.
    offer.data = picker.m_dlgPickerData;
    return result == kResultApply;
}

} // namespace gallery::background
