/*
 * Creates a folder under the next free name by listing the parent afresh on each try, letting
 * nextAlbumName choose against that list, and relying on mkdir to fail when the name already
 * exists.
 */
#include "albumsetup/NewAlbumFolder.h"

#include "albumsetup/AlbumSetupLog.h"
#include "albumsetup/AlbumSizing.h"

#include <QDir>
#include <QFileInfo>

namespace albumsetup {
namespace {

// A few more tries when another maker creates the proposed folder between listing and making.
constexpr int kAttempts = 8;

QStringList takenNames(const QDir& parent)
{
    const QString albumSuffix = QStringLiteral(".xlb");
    QStringList names = parent.entryList(QDir::AllEntries | QDir::Hidden | QDir::System
                                         | QDir::NoDotAndDotDot);
    // The loop needs a list of its own because names grows inside it: "A1.xlb" also adds "A1",
    // while a bare ".xlb" adds nothing.
    const QStringList entries = names;
    for (const QString& entry : entries) {
        if (entry.endsWith(albumSuffix) && entry.size() > albumSuffix.size())
            names << entry.chopped(albumSuffix.size());
    }
    return names;
}

} // namespace

QString makeNewAlbumFolder(const QString& parent, const QString& base)
{
    const QDir folder(parent);
    if (parent.isEmpty() || base.isEmpty() || !QFileInfo(parent).isDir()) {
        qCWarning(lcAlbumSetup) << "No folder for new albums at" << parent;
        return {};
    }
    for (int attempt = 0; attempt < kAttempts; ++attempt) {
        const QString name = nextAlbumName(takenNames(folder), base);
        if (folder.mkdir(name))
            return name;
        // When mkdir failed and the name still does not exist, nobody else took it, so listing
        // again would not help.
        if (!folder.exists(name))
            break;
    }
    qCWarning(lcAlbumSetup) << "Could not make a new album folder in" << parent;
    return {};
}

} // namespace albumsetup
