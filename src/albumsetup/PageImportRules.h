// Which pages an import overwrites and the question asked before it: the pages from the current
// one on, as many as thumbnails are chosen and the album still has, named as the user counts them.
#pragma once

#include <QString>
#include <QStringList>

class CAlbumManager;

namespace albumsetup {

// The pages first to last - 1 are overwritten; empty when first == last.
struct ImportRange {
    int first = 0;
    int last = 0;
    int count() const { return last - first; }
};

// current: the index of the current page; selected: the chosen thumbnails; pageCount: the pages.
ImportRange importRange(int current, int selected, int pageCount);

// The localized question before the pages of the range are overwritten: the single-page text
// ("IDS_IMPORT_PAGE_WARNING") when one name stands for the range (or, in a panoramic album, fewer
// than two thumbnails are chosen), else the range text ("IDS_IMPORT_PAGES_WARNING").
struct ImportWarning {
    QString textKey;
    QStringList names;
};
ImportWarning importWarning(const CAlbumManager& album, const ImportRange& range, int selected);

} // namespace albumsetup
