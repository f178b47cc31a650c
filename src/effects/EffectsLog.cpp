// The diagnostics category of the effects library.
#include "effects/EffectsLog.h"

Q_LOGGING_CATEGORY(lcEffects, "jorv.effects")
