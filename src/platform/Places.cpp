// The table of named places and the two twins of each: shipped in the folder of the programs,
// written in the per-user data folder.
#include "platform/Places.h"

#include "platform/Fs.h"
#include "platform/PlatformLog.h"

#include <QDir>
#include <QFileInfo>

#include <array>

namespace platform {
namespace {

using enum Place;
using enum PlaceKind;
using enum PlaceAccess;

constexpr std::array<PlaceFacts, 33> kPlaces{{
    {Projects, "Projects", Written, Shared},
    {Favourites, "Favourites", Written, Shared},
    {Export, "Export", Written, Private},
    {SlideShow, "SlideShow", Written, Shared},
    {DiscOrder, "DRFolder", Written, Private},
    {NewAlbums, "NewAlbums", Written, Private},
    // The dated folders of outgoing mails hold the user's pictures until they are sent.
    {Email, "Email", Cached, Private},
    // The preview of the template package the import dialog shows; gone with the dialog.
    {TempPackage, "TempPackage", Cached, Private},
    {ExportLog, "Export.log", Written, File},
    {ProjectCheckLog, "ProjectCheck.log", Written, File},
    {SystemReport, "Jorv Designer.rpt", Written, File},
    // The enhancement tool's selection files; the designer's "Masks" is another folder.
    {Mask, "Mask", Written, Shared},
    {Templates, "Templates", Additions, Shared},
    {Backgrounds, "Backgrounds", Additions, Shared},
    {Borders, "Borders", Additions, Shared},
    {Brushes, "Brushes", Additions, Shared},
    {Masks, "Masks", Additions, Shared},
    {Photos, "Photos", Additions, Shared},
    {Texture, "Texture", Additions, Shared},
    // The colour-balance panel's tone files: shipped tones and the user's own.
    {Tone, "Tone", Additions, Shared},
    // The order server's stored replies: shipped, replaced by newer ones the server sends.
    {Backup, "Backup", Additions, Private},
    {AlbumConfiguration, "config_files", Additions, Shared},
    {BarCode, "BarCode", Additions, Shared},
    // Template packages to import: the shipped ones and those the user keeps.
    {ImportTemplate, "ImportTemplate", Additions, Shared},
    {EditorPresets, "Jorv_EDITOR_PC_CONFIG.txt", Additions, File},
    {Resources, "resources", Shipped, Shared},
    {StringTables, "strings", Shipped, Shared},
    {LandscapePlaceholder, "H.jpg", Shipped, File},
    {PortraitPlaceholder, "V.jpg", Shipped, File},
    {IntroPage, "Intro.html", Shipped, File},
    // The programs' user guides.
    {DesignerHelp, "Jorv Designer.pdf", Shipped, File},
    {EditorHelp, "Jorv Editor.pdf", Shipped, File},
    {ViewerHelp, "Jorv Viewer.pdf", Shipped, File},
}};

QString nameOf(Place place)
{
    return QString::fromLatin1(Places::facts(place).name);
}

bool makeTwin(const QString& folder, PlaceAccess access)
{
    switch (access) {
    case Shared: return Fs::makeFolder(folder);
    case Private: return Fs::makePrivateFolder(folder);
    case File: return true;
    }
    return false;
}

// Whether relative names something inside a place: no absolute path, no step out of it.
bool staysInside(const QString& relative)
{
    if (relative.isEmpty() || QDir::isAbsolutePath(relative))
        return false;
    const QString clean = QDir::cleanPath(relative);
    return clean != QLatin1String("..") && !clean.startsWith(QLatin1String("../"));
}

// The per-user folder a place's twin lies in.
QString userRootOf(const PlaceFacts& row)
{
    return row.kind == Cached ? Fs::userCacheFolder() : Places::userFolder();
}

} // namespace

QString Places::userFolder()
{
    return Fs::userDataFolder();
}

QString Places::shippedPath(Place place)
{
    return Fs::programsFolder() + QLatin1Char('/') + nameOf(place);
}

QString Places::path(Place place)
{
    const PlaceFacts& row = facts(place);
    if (row.kind == Shipped)
        return shippedPath(place);
    const QString root = userRootOf(row);
    if (root.isEmpty())
        return {};
    const QString twin = root + QLatin1Char('/') + nameOf(place);
    if (!makeTwin(twin, row.access))
        qCWarning(lcPlatform) << "Cannot make the folder" << twin;
    return twin;
}

QStringList Places::twins(Place place)
{
    const PlaceFacts& row = facts(place);
    const auto present = [&row](const QString& twin) {
        return row.access == File ? Fs::isRegularFile(twin) : Fs::isFolder(twin);
    };
    QStringList found;
    if (const QString shipped = shippedPath(place); present(shipped))
        found << shipped;
    if (row.kind == Shipped)
        return found;
    // The per-user twin is looked at, never made, by a listing.
    const QString root = userRootOf(row);
    if (!root.isEmpty() && present(root + QLatin1Char('/') + nameOf(place)))
        found << root + QLatin1Char('/') + nameOf(place);
    return found;
}

QFileInfoList Places::list(Place place)
{
    QFileInfoList entries;
    for (const QString& twin : twins(place)) {
        if (facts(place).access == File)
            entries << QFileInfo(twin);
        else
            entries << QDir(twin).entryInfoList(QDir::AllEntries | QDir::NoDotAndDotDot,
                                                QDir::Name);
    }
    return entries;
}

QString Places::find(Place place, const QString& relative)
{
    if (facts(place).access == File) {
        if (!relative.isEmpty())
            return {};
        const QStringList found = twins(place);
        return found.isEmpty() ? QString() : found.constLast();
    }
    if (!staysInside(relative))
        return {};
    const QStringList found = twins(place);
    for (auto twin = found.crbegin(); twin != found.crend(); ++twin) {
        const QString candidate = *twin + QLatin1Char('/') + QDir::cleanPath(relative);
        if (Fs::exists(candidate))
            return candidate;
    }
    return {};
}

const PlaceFacts& Places::facts(Place place)
{
    for (const PlaceFacts& row : kPlaces) {
        if (row.place == place)
            return row;
    }
    // Every enumerator has its row (the table test walks them all).
    return kPlaces.front();
}

std::optional<Place> Places::named(const QString& name)
{
    for (const PlaceFacts& row : kPlaces) {
        if (name == QLatin1String(row.name))
            return row.place;
    }
    return std::nullopt;
}

std::span<const PlaceFacts> Places::table()
{
    return kPlaces;
}

} // namespace platform
