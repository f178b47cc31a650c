// The diagnostics category of the designer's application library.
#include "app/AppLog.h"

Q_LOGGING_CATEGORY(lcApp, "jorv.app")
