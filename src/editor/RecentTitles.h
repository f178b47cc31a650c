// The titles of the "Open Recent" menu: a file name, and where two recent photos share trailing
// folders, the folders that tell them apart.
#pragma once

#include <QString>
#include <QStringList>

namespace editor {

// One title per path, in the same order: the file name; when m > 0 trailing components of the
// path equal (ignoring case) those of another recent path, the file name followed by " - ... " and
// "/" plus each of the m components before the file name, outermost first
// ("/a/x/p.jpg" beside "/b/x/p.jpg" → "p.jpg - ... /a/x").
QStringList recentMenuTitles(const QStringList& paths);

} // namespace editor
