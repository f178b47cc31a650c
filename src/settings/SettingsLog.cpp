// The diagnostics category of the settings library.
#include "settings/SettingsLog.h"

Q_LOGGING_CATEGORY(lcSettings, "jorv.settings")
