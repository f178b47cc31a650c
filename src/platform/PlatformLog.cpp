// The diagnostics category of the platform layer.
#include "platform/PlatformLog.h"

namespace platform {
Q_LOGGING_CATEGORY(lcPlatform, "jorv.platform")
} // namespace platform
