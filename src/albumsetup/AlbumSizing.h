// The sizing rules of an album made from an album type of the configuration: lengths converted to
// pixels with the pixel rounding, and the name proposed for a new album; the size of each page by
// its page mode and the plan of cover, spreads and single pages come from the album model
// (QUBArchiving/PageSizing.h). Single-precision steps are computed in float, as the page geometry
// is everywhere.
#pragma once

#include "QUBArchiving/PageSizing.h"

#include <QString>
#include <QStringList>

namespace albumsetup {

// x becomes ceil(x) when ceil(x) - x is below one half, else it stays x with its fraction: an
// integer field then truncates it to the nearest whole pixel with an exact half going down
// (1180.5 -> 1180, 1180.6 -> 1181), a float field keeps a fraction of at most one half.
float pixelRound(float x);

// A length of an album record (its text, read as a decimal number) in pixels: converted from the
// record's unit at its resolution, with the conversion's own rounding when roundFlag is set.
float recordPixels(const QString& value, int units, float dpi, bool roundFlag = false);
// The same with the pixel rounding, truncated: the album's integer lengths.
int recordWholePixels(const QString& value, int units, float dpi);

// The album's size as its description says it, "%1.2f X %1.2f ( %d ) - %@": width and height,
// given in the unit (0 pixel, 1 inch, 2 millimetre, 3 centimetre), shown in the ruler's unit
// (rulerMode 0 inches, 1 centimetres, any other millimetres), the DPI and that unit's localized
// name ("Inches", "Cms", "MM").
QString albumSizeText(float width, float height, int unit, int dpi, unsigned rulerMode);

// The page sizes of the album's pages (its own home is the album model).
using archiving::pagesizing::AlbumShape;
using archiving::pagesizing::coverPageSize;
using archiving::pagesizing::isCoverPage;
using archiving::pagesizing::kSinglePage;
using archiving::pagesizing::kSinglePageOfSpreads;
using archiving::pagesizing::kSpread;
using archiving::pagesizing::pageFileCount;
using archiving::pagesizing::PageMode;
using archiving::pagesizing::pageModeAt;
using archiving::pagesizing::PageSize;
using archiving::pagesizing::pageSizeWithMargin;

// The name for a new album in a folder holding the entries: base alone when no entry without a
// "." starts with base; otherwise base followed by the largest number that such an entry carries
// after base (0 when none), plus 1. The number grows further while an entry has that name, so
// the proposal never names an existing entry.
QString nextAlbumName(const QStringList& entries, const QString& base);

} // namespace albumsetup
