// The named places of the programs' folder layout, and where each lives: what the programs ship is
// read from the folder of the programs, what they write or the user changes lies in the per-user
// data folder, laid out as the folder of the programs.
#pragma once

#include <QFileInfoList>
#include <QString>
#include <QStringList>

#include <optional>
#include <span>

namespace platform {

// Every place the programs keep beside them.
enum class Place {
    // Written by the programs or the user: only the per-user twin is used.
    Projects,
    Favourites,
    Export,
    SlideShow,
    DiscOrder,
    // New albums until the user saves them elsewhere: private to the user.
    NewAlbums,
    Email,
    TempPackage,
    ExportLog,
    ProjectCheckLog,
    SystemReport,
    // The enhancement tool's selection files ("msk"): the user's own, nothing shipped.
    Mask,
    // Shipped folders that the user (or an update) adds to: both twins are listed, additions go
    // to the per-user twin.
    Templates,
    Backgrounds,
    Borders,
    Brushes,
    Masks,
    Photos,
    Texture,
    Tone,
    Backup,
    AlbumConfiguration,
    BarCode,
    ImportTemplate,
    // A shipped file the user may keep an edited copy of ("Jorv_EDITOR_PC_CONFIG.txt").
    EditorPresets,
    // Shipped: read from the folder of the programs only.
    Resources,
    StringTables,
    LandscapePlaceholder,
    PortraitPlaceholder,
    IntroPage,
    DesignerHelp,
    EditorHelp,
    ViewerHelp,
};

enum class PlaceKind {
    // Lives in the per-user data folder; nothing of it is shipped.
    Written,
    // Shipped in the folder of the programs; the user's additions go to the per-user twin.
    Additions,
    // Shipped in the folder of the programs and only read.
    Shipped,
    // Scratch that lives in the per-user cache folder; nothing of it is shipped.
    Cached,
};

// Who may enter a folder place the per-user data folder gets: everyone the umask allows, or only
// its owner (0700) for folders of personal scratch data. File places have none.
enum class PlaceAccess { Shared, Private, File };

struct PlaceFacts {
    Place place;
    // The name beside the programs ("Projects", "Export.log", "config_files").
    const char* name;
    PlaceKind kind;
    PlaceAccess access;
};

class Places {
public:
    // Where the place lives: for Written and Additions places the per-user twin
    // ("$XDG_DATA_HOME/Jorv/<name>"; a folder place is made on first use with its access, the
    // folder of a file place is made), for Shipped places the twin in the folder of the programs.
    // Empty when the per-user data folder cannot be made private to this user.
    static QString path(Place place);

    // The twin in the folder of the programs, whatever the kind; only ever read.
    static QString shippedPath(Place place);

    // The per-user data folder: the writable twin of the folder of the programs. Empty as above.
    static QString userFolder();

    // The twins of the place that exist, shipped one first: what a listing of the place shows.
    // A Shipped place has only its shipped twin; the others have both, so that what an earlier
    // build left beside the programs stays in sight.
    static QStringList twins(Place place);

    // What a listing shows: for a folder place the entries of each twin of twins(place), in name
    // order (hidden entries, "." and ".." left out); for a file place the twins themselves.
    static QFileInfoList list(Place place);

    // The file at relative (one or more path components inside the place) to read: the per-user
    // copy when it exists (an addition or an update replaces the shipped file), else the shipped
    // one. Empty when neither exists or relative leaves the place. A file place has no inside: with
    // an empty relative it answers its own per-user copy or shipped file the same way.
    static QString find(Place place, const QString& relative);

    static const PlaceFacts& facts(Place place);
    static std::optional<Place> named(const QString& name);
    static std::span<const PlaceFacts> table();
};

} // namespace platform
