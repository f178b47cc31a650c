// The gallery's content kinds and content groups, and the one rule that tells a template's empty
// photo frame (a placeholder picture) from a photo.
#pragma once

#include <QString>

#include <optional>

namespace gallery {

// The content kinds the panel shows (the value stored under "Last Library").
enum class ContentKind { Photos = 1, Cliparts = 2, Frames = 3, Masks = 4, Backgrounds = 6 };

// The content groups of the settings object (nThumbOpenMode) that Add and the button rules read.
namespace group {
inline constexpr int kBackgrounds = 2;
inline constexpr int kPhotos = 3;
inline constexpr int kCliparts = 4;
inline constexpr int kTextures = 6;
inline constexpr int kMasks = 7;
inline constexpr int kFrames = 8;
inline constexpr int kProjects = 11;
inline constexpr int kSlideShows = 12;
} // namespace group

// One row of the table of kinds.
struct KindInfo {
    ContentKind kind;
    int group;            // content group (nThumbOpenMode)
    const char* addImage; // the Add button's title, the name of its picture strip
    int galleryMode;      // m_GalleryMode of the application controller
    int tag;              // tag of the kind's button
    const char* outlet;   // the kind's button
};

const KindInfo& kindInfo(ContentKind kind);
// The kind a stored "Last Library" value shows: any value that is not a kind of this panel shows
// photos.
ContentKind kindFromLastLibrary(int stored);
// The kind of a content-kind button's tag (1 to 5), none for other tags.
std::optional<ContentKind> kindFromTag(int tag);
// The content group of any kind the category list knows (1..8), 0 for others.
int groupOfKind(int kind);

// A placeholder picture: "H.jpg" or "V.jpg" in the folder of the programs, compared without
// regard to case (one rule for the selection feedback and for Add).
bool isPlaceholderPicture(const QString& applicationPath, const QString& pictureFile);

} // namespace gallery
