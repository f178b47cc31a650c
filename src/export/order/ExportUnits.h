// The units of an order export: how many there are, the names of their files and the label the
// progress text gives each one.
#pragma once

#include "export/order/ExportNaming.h"

#include <QString>

namespace ExportUnits {

// The unit count N: pages, or spreads of a panoramic album, plus one for a cover.
int getActualNoOfPages(const exportnaming::AlbumLayout& album);

// The file name of unit n (1 to N) in the export folder: prefix (the localized "Page"), n with
// at least three digits, ".jrv".
QString unitFileName(const QString& prefix, int n);

// The label of unit n in the progress text. Without a document "NO Valid Doc"; a page of a plain
// album or a template page "n/P"; in a panoramic album the cover text, single pages "p/P" and
// spreads "l-r/P". A panoramic album without a cover is labelled as if its cover came first, so
// its labels follow its page labels.
QString unitLabel(const exportnaming::AlbumLayout& album, int n, bool hasDocument, bool isTemplate,
                  const QString& coverText);

// Whether folder holds the files of units 1 to count (other files do not matter).
bool allUnitFilesPresent(const QString& folder, const QString& prefix, int count);

} // namespace ExportUnits
