// The diagnostics category of the template packages.
#include "gallery/package/PackageLog.h"

namespace gallery::package {
Q_LOGGING_CATEGORY(lcTemplatePackage, "jorv.templatepackage")
} // namespace gallery::package
