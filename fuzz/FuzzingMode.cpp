// Linked into every fuzz target: the image library's fuzzing mode is on before the first input.
#include "PictureLib/support/PictureLibLimits.h"

namespace {

const bool fuzzingModeOn = (picturelib::enableFuzzingMode(), true);

} // namespace
