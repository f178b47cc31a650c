// How the shapes box and the text dialog open the fill-effect dialog on an object's fill (the
// record's brush type, colours and direction from the fill's kind and gradient mode) and give
// objects the fill it stored.
#pragma once

#include "panels/dialogs/ClrPicker.h"

#include "platform/Color.h"

#include <QString>

#include <optional>

class CPaintObj;

namespace textpanels {

// An object's fill as the dialog is primed from it.
struct ObjectFill {
    // 0 solid, 1 gradient, 2 texture, -1 none.
    int type = -1;
    std::optional<platform::Color> solid;
    std::optional<platform::Color> start;
    std::optional<platform::Color> end;
    int gradientMode = 0;
};

// The fill of a shape or a single-line text; type -1 for other objects.
ObjectFill fillOf(const CPaintObj& object);

// Primes the record: solid gives brush 1 and the solid colour (solidDefault without one); a
// gradient gives brush 3 for the modes 9005 and 9006 (To-centre 0 and 1), brush 4 for 9001-9004
// (other modes keep the brush), the colours (red and blue without them) and the direction index
// 1, 0, 2, 3, 4, 5 for the modes 9001 to 9006 (0 for any other); a texture gives brush 2. No fill
// gives the start colour startDefault.
void primeFill(ClrPicker& record, const ObjectFill& fill, const platform::Color& solidDefault);

// The previous fill the fill-effect dialog stored for the kind ("SHAPES" or "TEXT"), given to a
// shape or a single-line text: "PrevFillModeFor<kind>" 0 the solid colour (red without one), 1 the
// gradient (9001, red and blue without them, stretched), 2 the texture of textureKey when it is
// set (stretched); other modes change nothing.
void applyPreviousFill(CPaintObj& object, const QString& kind, const QString& textureKey);

} // namespace textpanels
