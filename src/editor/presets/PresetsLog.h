// The log category of the editor's correction presets and engine calls.
#pragma once

#include <QLoggingCategory>

namespace editor::presets {

Q_DECLARE_LOGGING_CATEGORY(lcPresets)

} // namespace editor::presets
