// The editor's photo list (FileList): every photo opened in this run, kept sorted, and the rule
// that picks the photo to show when a document window closes.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace editor {

class PhotoList {
public:
    const QStringList& paths() const { return m_paths; }
    qsizetype size() const { return m_paths.size(); }
    bool isEmpty() const { return m_paths.isEmpty(); }
    void clear() { m_paths.clear(); }

    // openLastFileInArray:fromMenu: step 2: the paths the list does not hold yet (exact
    // comparison; all of them while the list is empty) join it with their symbolic links
    // resolved, and the list is sorted case-sensitively. Answers how many were new.
    int addNewPaths(const QStringList& paths);

    // application:openFile:: the path joins unless an entry equals it ignoring case; not resolved,
    // not sorted. Answers whether it joined.
    bool addOpenedPath(const QString& path);

    // A photo that could not be opened leaves the list again (as it was added, exact or with its
    // links resolved).
    void forget(const QString& path);

    // windowWillClose: for the window of path: with exactly one photo listed the list empties;
    // otherwise a listed path leaves it and, when it was not the first, the photo before it is
    // the one to show (answered). Nothing to show otherwise.
    std::optional<QString> removeClosed(const QString& path);

private:
    QStringList m_paths;
};

} // namespace editor
