// The diagnostics category of the platform layer ("jorv.platform").
#pragma once

#include <QLoggingCategory>

namespace platform {
Q_DECLARE_LOGGING_CATEGORY(lcPlatform)
} // namespace platform
