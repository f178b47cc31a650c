// The empty photo frames of a page made from a template: photos that still show a placeholder
// picture ("H.jpg", "V.jpg" beside the programs). The pictures the album is shown by outside
// the designer (slide-show frames, mailed pages) leave them out, so no stock picture stands in
// for a photo there.
#pragma once

class CPaintObj;

namespace exportlib {

// The object is a photo (picture kind 0) whose picture is a placeholder of the folder of the
// programs.
bool isEmptyFrame(const CPaintObj& object);

} // namespace exportlib
