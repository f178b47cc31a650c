// The diagnostics category of the effects library.
#include "EffectsLog.h"

Q_LOGGING_CATEGORY(lcEffects, "jorv.effects")
