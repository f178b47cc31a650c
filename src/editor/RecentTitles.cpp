#include "editor/RecentTitles.h"

#include <algorithm>

namespace editor {

namespace {

QStringList componentsOf(const QString& path)
{
    return path.split(QLatin1Char('/'), Qt::SkipEmptyParts);
}

// How many components, counted from the end, the two paths share (ignoring case).
int sharedTrailingComponents(const QStringList& a, const QStringList& b)
{
    int shared = 0;
    for (qsizetype i = a.size() - 1, j = b.size() - 1; i >= 0 && j >= 0; --i, --j) {
        if (a[i].compare(b[j], Qt::CaseInsensitive) != 0)
            break;
        ++shared;
    }
    return shared;
}

} // namespace

QStringList recentMenuTitles(const QStringList& paths)
{
    std::vector<QStringList> components;
    components.reserve(paths.size());
    for (const QString& path : paths)
        components.push_back(componentsOf(path));

    QStringList titles;
    for (std::size_t i = 0; i < components.size(); ++i) {
        const QStringList& mine = components[i];
        int shared = 0;
        for (std::size_t j = 0; j < components.size(); ++j) {
            if (j != i)
                shared = std::max(shared, sharedTrailingComponents(mine, components[j]));
        }
        QString title = mine.isEmpty() ? QString() : mine.last();
        if (shared > 0) {
            // The m components before the file name; a path shorter than that gives what it has.
            const qsizetype first = std::max<qsizetype>(0, mine.size() - 1 - shared);
            title += QStringLiteral(" - ... ");
            for (qsizetype k = first; k < mine.size() - 1; ++k)
                title += QLatin1Char('/') + mine[k];
        }
        titles.append(title);
    }
    return titles;
}

} // namespace editor
