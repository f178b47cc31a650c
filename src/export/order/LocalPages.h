// The local pages the order dialog shows (terms, order links): files of the programs' folder.
#pragma once

#include <QString>

namespace LocalPages {

// The path of the page of that name in the folder of the programs; when there is no such file,
// the alert "Error" naming its path and "IDS_FILENOT_FOUND", and an empty text.
QString pagePath(const QString& fileName);

} // namespace LocalPages
