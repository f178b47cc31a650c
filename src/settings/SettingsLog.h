// The diagnostics category of the settings library ("jorv.settings").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcSettings)
