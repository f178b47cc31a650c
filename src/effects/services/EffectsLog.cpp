// The diagnostics category of the effects library.
#include "effects/services/EffectsLog.h"

Q_LOGGING_CATEGORY(lcEffects, "jorv.effects")
