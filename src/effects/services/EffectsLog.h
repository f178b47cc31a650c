// The diagnostics category of the effects library ("jorv.effects").
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcEffects)
