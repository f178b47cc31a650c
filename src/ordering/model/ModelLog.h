// Diagnostics of the ordering model (readers, stamps, zip patterns, prices and coupons).
#pragma once

#include <QLoggingCategory>

Q_DECLARE_LOGGING_CATEGORY(lcOrderingModel)
