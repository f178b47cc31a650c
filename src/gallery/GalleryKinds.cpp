/*
 * Translates between the numbers used for a content kind: stored value, button tag, settings group
 * and table row. One constant table serves the lookups by kind and by tag, while stored values and
 * groups have mappings of their own. Nothing here keeps state.
 */
#include "gallery/GalleryKinds.h"

#include <QDir>

#include <array>

namespace gallery {

namespace {

// Tags run without a gap but the enum values do not: Backgrounds has tag 5 and enum value 6, so a
// tag must not be cast to a ContentKind.
constexpr std::array<KindInfo, 5> kKinds{{
    {ContentKind::Photos, group::kPhotos, "Add_Photo", 0, 1, "btmParentButtonPhoto"},
    {ContentKind::Cliparts, group::kCliparts, "Add_CLipart", 1, 2, "btmParentButtonClipart"},
    {ContentKind::Frames, group::kFrames, "Add_Frame", 2, 3, "btmParentButtonBorder"},
    {ContentKind::Masks, group::kMasks, "Add_Mask", 3, 4, "btmParentButtonMask"},
    {ContentKind::Backgrounds, group::kBackgrounds, "Add_BG", 4, 5, "btmParentButtonTexture"},
}};

} // namespace

const KindInfo& kindInfo(ContentKind kind)
{
    for (const KindInfo& info : kKinds) {
        if (info.kind == kind)
            return info;
    }
    // A kind without a row gets the photos row, so Photos must stay first.
    return kKinds.front();
}

ContentKind kindFromLastLibrary(int stored)
{
    switch (stored) {
    case 2: return ContentKind::Cliparts;
    case 3: return ContentKind::Frames;
    case 4: return ContentKind::Masks;
    case 6: return ContentKind::Backgrounds;
    default: return ContentKind::Photos;
    }
}

std::optional<ContentKind> kindFromTag(int tag)
{
    for (const KindInfo& info : kKinds) {
        if (info.tag == tag)
            return info.kind;
    }
    return std::nullopt;
}

int groupOfKind(int kind)
{
    // Indexed by kind - 1: kind 6 reads groups[5], which is kBackgrounds (2).
    constexpr std::array<int, 8> groups{group::kPhotos,   group::kCliparts,  group::kFrames,
                                        group::kMasks,    group::kProjects,  group::kBackgrounds,
                                        group::kTextures, group::kSlideShows};
    return kind >= 1 && kind <= 8 ? groups[std::size_t(kind - 1)] : 0;
}

bool isPlaceholderPicture(const QString& applicationPath, const QString& pictureFile)
{
    if (pictureFile.isEmpty())
        return false;
    const QDir folder(applicationPath);
    for (const char* name : {"H.jpg", "V.jpg"}) {
        // Both paths are cleaned, so a doubled slash or a ".." does not hide a match.
        const QString placeholder = QDir::cleanPath(folder.filePath(QString::fromLatin1(name)));
        if (QDir::cleanPath(pictureFile).compare(placeholder, Qt::CaseInsensitive) == 0)
            return true;
    }
    return false;
}

} // namespace gallery
