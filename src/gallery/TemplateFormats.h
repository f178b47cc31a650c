// Which template categories fit the open album: a template file names the album code of the
// album it was made for, and the album configuration gives each code its format (Square30,
// LandscapeA4, ...). Plain functions without widgets; any thread.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>

namespace gallery::templates {

// The format the album configuration gives an album code; empty for a code it lacks.
using FormatOfCode = std::function<QString(const QString& albumCode)>;

// The album code the template file at path was made for (its page settings' "AlbumCode"); empty
// when it names none or cannot be read.
QString albumCodeOf(const QString& path);

// The format a category's templates were made for: that of its first template (by file name)
// whose album code has a format; empty when none has.
QString categoryFormat(const QString& folder, const FormatOfCode& formatOf);

// The category titles of the collection folders (as listCategoryTitles) that fit an album of the
// format: a category of that format or of none. Every title when the format is empty (no album,
// or one the configuration does not know).
QStringList categoryTitlesForFormat(const QStringList& collectionFolders, const QString& format,
                                    const FormatOfCode& formatOf);

} // namespace gallery::templates
