// Puts the page composition into the designer: the page composer of the page documents
// (thumbnail trailer, printing) and the composing half of the export run's manager.
#pragma once

struct ExportParts;

namespace exportlib {

// Installs the composer (DocumentServices::installComposer) and the run's manager factory into
// the parts. Each request gets a fresh CExportManager, so concurrent callers share nothing.
void installExport(ExportParts& parts);
// Removes the installed composer.
void uninstallExport();

} // namespace exportlib
