/*
 * Fills the parts with defaults, so the factory is callable before installExport replaces it.
 */
#include "export/ExportParts.h"

#include "export/DesktopExportSystem.h"
#include "export/NullExportParts.h"

ExportParts::ExportParts()
    : makeExportManager([] { return std::make_unique<NullExportManager>(); })
    , system(std::make_shared<DesktopExportSystem>())
{
}
