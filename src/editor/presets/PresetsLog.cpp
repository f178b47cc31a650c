// The log category of the editor's correction presets and engine calls.
#include "editor/presets/PresetsLog.h"

namespace editor::presets {

Q_LOGGING_CATEGORY(lcPresets, "jorv.editor.presets")

} // namespace editor::presets
