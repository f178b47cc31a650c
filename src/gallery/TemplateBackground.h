// The page background command of the template panel: what the fill-effect dialog is opened with
// for the page's canvas, and how its answer is written back to the canvas. The canvas's gradient
// modes and the dialog's record meet through one table:
//
//   canvas mode  9001 9002 9003 9004 9005 9006
//   brush type      4    4    4    4    3    3
//   linear mode     1    0    2    3    4    5
//
// Written back, a brush-4 record gives 9001 for linear mode 1, 9002 for 0, 9003 for 2 and 9004
// for any other; a brush-3 record 9005 from the centre and 9006 from the corners.
#pragma once

#include "panels/dialogs/ClrPicker.h"

#include "platform/Color.h"

#include <QString>

#include <functional>
#include <optional>

class CCanvasData;
class QUBDrawView;

namespace gallery::background {

// What the dialog opens with, and its hide flag (2 hides its texture button).
struct FillOffer {
    ClrPicker data;
    int hide = 0;
};

// What the offer is made from: the fill of the canvas's left (or whole) background.
struct CanvasFill {
    int type = -1; // 0 solid, 1 gradient, 2 texture, -1 none
    std::optional<platform::Color> solid;
    std::optional<platform::Color> start;
    std::optional<platform::Color> end;
    int mode = 0; // gradient mode 9001-9006
};
CanvasFill canvasFillOf(const CCanvasData& canvas);

// The offer: a solid fill's colour (white without one, brush 1); a gradient's colours (red and
// blue without them) with the brush and linear mode of its canvas mode (other modes: linear mode
// 0, the brush left as it is); nothing for a texture.
FillOffer offerFromCanvas(const CanvasFill& fill);
inline FillOffer offerFromCanvas(const CCanvasData& canvas)
{
    return offerFromCanvas(canvasFillOf(canvas));
}

// The picture the Background button shows after a fill of this kind; empty when the record is
// not applied (a texture).
QString buttonPictureFor(const ClrPicker& data);

// Writes the record to the canvas's edited background, after the canvas has learnt the page
// position: brush 1 a solid colour, brush 3 or 4 a gradient of the table's mode (stretched, no
// tile). Answers false for any other brush, which changes nothing; the background is then marked
// modified. Position 0 releases the right background, so the spread has one.
bool applyFill(CCanvasData& canvas, const ClrPicker& data, int position);

// The whole command on the page of the view: runs the fill-effect dialog (its object kind 0,
// titled "Fill Background") through run, and on Apply changes the background as one undo step
// and repaints it. Cancel changes nothing and records no step. run answers true for Apply and
// leaves the record it was given as the dialog left it.
using FillDialogRunner = std::function<bool(const QString& title, FillOffer& offer)>;
bool launchColorPicker(QUBDrawView& view, int position, const FillDialogRunner& run);

// Runs the fill-effect dialog itself (QUBMacColorPicker), modally.
bool runFillDialog(const QString& title, FillOffer& offer);

} // namespace gallery::background
