// The diagnostics category of the template packages ("jorv.templatepackage").
#pragma once

#include <QLoggingCategory>

namespace gallery::package {
Q_DECLARE_LOGGING_CATEGORY(lcTemplatePackage)
} // namespace gallery::package
