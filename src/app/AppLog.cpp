// The diagnostics category of the designer's application library.
#include "AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "jorv.app")
