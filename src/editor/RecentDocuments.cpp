/*
 * Keeps a list of paths in the shared preferences store. Nothing is held here between calls:
 * load() asks the store each time, and noted() works on its own copy, so a changed list lasts only
 * once it is passed to store().
 */
#include "editor/RecentDocuments.h"

#include "platform/PreferencesStore.h"

#include <QDir>
#include <QJsonArray>

namespace editor::RecentDocuments {

namespace {

const QString kDomain = QStringLiteral("com.JorvMAC");
const QString kKey = QStringLiteral("RecentDocuments");

} // namespace

QStringList load()
{
    QStringList paths;
    const auto stored = platform::PreferencesStore::shared().copyValue(kDomain, kKey);
    if (!stored || !stored->isArray())
        return paths;
    for (const QJsonValue& entry : stored->toArray()) {
        // An entry that is not a string becomes an empty one here, which the check below drops.
        const QString path = entry.toString();
        if (paths.size() < kMaxCount && !path.isEmpty() && QDir::isAbsolutePath(path)
            && !paths.contains(path))
            paths << path;
    }
    return paths;
}

void store(const QStringList& paths)
{
    platform::PreferencesStore::shared().setValue(
        kDomain, kKey, QJsonArray::fromStringList(paths.mid(0, kMaxCount)));
}

QStringList noted(QStringList paths, const QString& path)
{
    paths.removeAll(path);
    paths.prepend(path);
    while (paths.size() > kMaxCount)
        paths.removeLast();
    return paths;
}

} // namespace editor::RecentDocuments
