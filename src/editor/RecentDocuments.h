// The "Open Recent" list of the editor, kept across runs: the photos' absolute paths, the most
// recent first, at most kMaxCount of them, stored as a list of strings under "RecentDocuments"
// in the editor's preference domain.
#pragma once

#include <QStringList>

namespace editor::RecentDocuments {

inline constexpr int kMaxCount = 10;

// The stored list; entries that are not absolute paths, and those past kMaxCount, are left out.
QStringList load();
// Stores the list (the first kMaxCount entries).
void store(const QStringList& paths);
// The list with `path` in front (once) and cut to kMaxCount.
QStringList noted(QStringList paths, const QString& path);

} // namespace editor::RecentDocuments
