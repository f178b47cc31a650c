// Folder scans that register gallery categories, update folders, built-in page sizes.
#include "settings/CCategoryScanner.h"

#include "platform/CProfileStore.h"
#include "settings/CAppInfo.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace {

// Turns folders on disk into gallery categories and adds the built-in album page sizes.
// refreshRegistryEntries takes update folders from the profile and passes them to
// updateAllCategoriesForPath, which matches the direct subfolders against kContentFolders and
// starts createEntries for a match. createEntries walks the tree and inserts into the group
// CAppInfo returns for the kind; the group does the name and folder checks. One visited set serves
// a whole walk.
struct ContentFolder {
    const char* name;
    int kind;
    // Whether the folder itself becomes a category besides its subfolders. It is false for
    // Projects too, because createEntries recognises that one by name.
    bool createSelf;
};

constexpr std::array<ContentFolder, 8> kContentFolders = {{
    {"Projects", CAppInfo::kProjects, false},
    {"Backgrounds", CAppInfo::kBackgrounds, false},
    {"Photos", CAppInfo::kPhotos, true},
    {"Masks", CAppInfo::kMasks, false},
    {"Borders", CAppInfo::kFrames, false},
    {"Brushes", CAppInfo::kCliparts, false},
    {"Texture", CAppInfo::kTextures, true},
    {"SlideShow", CAppInfo::kSlideShows, false},
}};

// Width and height are the inches of the description times 300: 14.50 inches give 4350.
struct PageSize {
    const char* description;
    long width;
    long height;
};

constexpr std::array<PageSize, 7> kBuiltInPageSizes = {{
    {"10.00 X 10.00 (300) - Inches", 3000, 3000},
    {"10.00 X 13.00 (300) - Inches", 3000, 3900},
    {"13.00 X 10.00 (300) - Inches", 3900, 3000},
    {"14.00 X 14.00 (300) - Inches", 4200, 4200},
    {"18.00 X 12.00 (300) - Inches", 5400, 3600},
    {"22.00 X 14.00 (300) - Inches", 6600, 4200},
    {"29.00 X 14.50 (300) - Inches", 8700, 4350},
}};
constexpr int kBuiltInDpi = 300;
constexpr int kBuiltInUnits = 1; // inches
constexpr long kBuiltInMargin = 90;

const QString kAllFiles = QStringLiteral("*.*");

// A three-character path that ends in a separator ("/a/") loses it; a plain three-character
// path names a real folder and stays.
QString trimmedFolder(const QString& folder)
{
    if (folder.size() == 3
        && (folder.endsWith(QLatin1Char('/')) || folder.endsWith(QLatin1Char('\\'))))
        return folder.left(2);
    return folder;
}

// The entries of the folder in name order (hidden ones too), without "." and "..".
QFileInfoList listFolder(const QString& folder)
{
    // The name order also decides the order of the categories and which of two clashing names gets
    // the number.
    return QDir(folder).entryInfoList(
        QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot, QDir::Name);
}

} // namespace

CCategoryScanner::CCategoryScanner(CAppInfo& appInfo, CProfileStore& profile)
    : m_appInfo(appInfo)
    , m_profile(profile)
{
}

void CCategoryScanner::updateAllCategoriesForPath(const QString& folder)
{
    if (folder.isEmpty())
        return;
    const QString path = trimmedFolder(folder);
    if (!CCategoryInfoGrp::isValidPath(path))
        return;
    for (const QFileInfo& entry : listFolder(path)) {
        if (!entry.isDir())
            continue;
        for (const ContentFolder& content : kContentFolders) {
            // The spelling of the table is passed on, so a folder "PHOTOS" is registered as
            // "Photos".
            const QString name = QString::fromLatin1(content.name);
            if (entry.fileName().compare(name, Qt::CaseInsensitive) == 0)
                createEntries(entry.absoluteFilePath(), name, content.kind, content.createSelf);
        }
    }
}

void CCategoryScanner::createEntries(const QString& folder, const QString& categoryName,
                                     int categoryType, bool createSelf)
{
    std::set<QString> visited;
    createEntries(folder, categoryName, categoryType, createSelf, visited);
}

void CCategoryScanner::createEntries(const QString& folder, const QString& categoryName,
                                     int categoryType, bool createSelf, std::set<QString>& visited)
{
    const QString path = trimmedFolder(folder);
    // A folder reached twice through links is scanned once, so a link to an ancestor ends.
    const QString canonical = QFileInfo(path).canonicalFilePath();
    // The canonical path is empty when nothing exists there, so a vanished folder stops here as
    // well.
    if (canonical.isEmpty() || !visited.insert(canonical).second)
        return;
    const QFileInfoList entries = listFolder(path);
    const bool isProjects = categoryName.compare(QLatin1String("Projects"), Qt::CaseInsensitive)
        == 0;
    // An empty folder registers nothing, except the projects folder: a new user's first album is
    // saved there and must be listed by the open-album dialog before the next start.
    if (entries.isEmpty() && !isProjects)
        return;
    CCategoryInfoGrp* group = m_appInfo.getCategoryGrp(categoryType);
    if (!group)
        return;

    if (createSelf || isProjects) {
        const QString filter = categoryType == CAppInfo::kProjects ? QStringLiteral(".xlb")
                                                                   : kAllFiles;
        // Duplicates are allowed, so a "Photos" folder from a second update location is kept as
        // "Photos_1", while the same folder scanned again is not added twice.
        group->insertCatInfo(categoryName, path, filter, true, false);
    }
    if (categoryType == CAppInfo::kSlideShows) {
        // Without allowDuplicate the name must be free, so the first slide-show folder stays and a
        // later one of that name is not added.
        group->insertCatInfo(categoryName, path, QStringLiteral("*.app"), false, true);
        return;
    }
    if (isProjects)
        return;
    for (const QFileInfo& entry : entries) {
        if (!entry.isDir())
            continue;
        // The subfolder is registered before its own scan, so an empty one is listed too, and the
        // recursion passes createSelf false to avoid registering it again. With Travel and
        // Trips/Travel under Photos, the list gets "Travel", "Trips" and "Travel_1".
        group->insertCatInfo(entry.fileName(), entry.absoluteFilePath(), kAllFiles, true, false);
        createEntries(entry.absoluteFilePath(), categoryName, categoryType, false, visited);
    }
}

void CCategoryScanner::refreshRegistryEntries(int n)
{
    const QString section = QStringLiteral("Dorvain");
    const int count = m_profile.getProfileInt(section, QStringLiteral("UpdateCount"), 0);
    auto registerUpdate = [&](int i) {
        const QString folder = m_profile.getProfileString(
            section, QStringLiteral("Update%1").arg(i), QString());
        if (!folder.isEmpty())
            updateAllCategoriesForPath(folder);
        // Runs even when the profile names no folder for i, so the page sizes do not depend on
        // update 1 having content.
        updatePresets(i);
    };
    // With a count of 2 and n = 3, updates 1 and 2 are registered; with a count of 5 and n = 3,
    // only update 3. A count of 0 below n registers nothing.
    if (count < n) {
        for (int i = 1; i <= count; ++i)
            registerUpdate(i);
    } else {
        registerUpdate(n);
    }
}

void CCategoryScanner::updatePresets(int n)
{
    if (n != 1)
        return;
    CAlbumPgInfoGrp& sizes = m_appInfo.m_AlbumPgsGrp;
    for (const PageSize& size : kBuiltInPageSizes) {
        const QString description = QString::fromLatin1(size.description);
        // The description is the key, so repeated runs add nothing and a size already listed under
        // that text keeps its values.
        if (!sizes.isDuplicatePgInfo(description))
            sizes.insertPgInfo(std::make_shared<CAlbumPgInfo>(description, size.width, size.height,
                                                              kBuiltInDpi, kBuiltInUnits,
                                                              kBuiltInMargin, kBuiltInMargin));
    }
}
