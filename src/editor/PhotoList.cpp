/*
 * Keeps the photo paths and finds the neighbour to show after a close. addNewPaths stores resolved
 * paths and addOpenedPath stores them as given, so a removal may have to look for both forms.
 */
#include "editor/PhotoList.h"

#include <QFileInfo>

#include <algorithm>

namespace editor {

namespace {

// The path with its symbolic links resolved; the path itself when it cannot be resolved.
QString resolvedPath(const QString& path)
{
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // canonicalFilePath() answers an empty string for a file that does not exist.
    return canonical.isEmpty() ? path : canonical;
}

} // namespace

int PhotoList::addNewPaths(const QStringList& paths)
{
    int added = 0;
    const QStringList before = m_paths;
    for (const QString& path : paths) {
        if (!before.isEmpty() && before.contains(path))
            continue;
        m_paths.append(resolvedPath(path));
        ++added;
    }
    std::sort(m_paths.begin(), m_paths.end());
    return added;
}

bool PhotoList::addOpenedPath(const QString& path)
{
    if (m_paths.contains(path, Qt::CaseInsensitive))
        return false;
    m_paths.append(path);
    return true;
}

void PhotoList::forget(const QString& path)
{
    const qsizetype exact = m_paths.indexOf(path);
    const qsizetype index = exact >= 0 ? exact : m_paths.indexOf(resolvedPath(path));
    if (index >= 0)
        m_paths.removeAt(index);
}

std::optional<QString> PhotoList::removeClosed(const QString& path)
{
    if (m_paths.size() == 1) {
        m_paths.clear();
        return std::nullopt;
    }
    const qsizetype index = m_paths.indexOf(path);
    if (index < 0)
        return std::nullopt;
    m_paths.removeAt(index);
    if (index == 0)
        return std::nullopt;
    // The entry before the removed one keeps its index: in a, b, c, closing b (index 1) answers
    // index 0, a.
    return m_paths.at(index - 1);
}

} // namespace editor
