// The items of the slide-show library: the bundles and movies of a category folder, what each
// one is on the disk, its information archive, its thumbnail and its size. Files only: any
// thread.
#pragma once

#include <QByteArray>
#include <QImage>
#include <QString>

#include <cstdint>
#include <optional>
#include <vector>

namespace slideshow {

struct SlideShowItem {
    enum class Kind { Bundle, Movie };
    Kind kind = Kind::Movie;
    // A bundle's "Contents/Resources/SS_Thumb.pss", or the movie file.
    QString itemPath;
    // The bundle folder, or the movie file.
    QString slideShowPath;
};

// The item a path of the list stands for (an item path or a slide show); nothing for another
// path.
std::optional<SlideShowItem> itemForPath(const QString& path);

// The folder's bundles (extension exactly "app", listed only with a thumbnail that is a regular
// file) and movies (extension exactly "mov", regular files only), in the order of the folder's
// listing. Nothing when the folder is missing.
std::vector<SlideShowItem> listSlideShows(const QString& folder);

// The information archive: a bundle's "SS_Resource.pss", a movie's two "wtra" items. Nothing
// when it cannot be read. Files are read only when they are regular files (a pipe or a device
// is refused at once) and of a bounded size.
std::optional<QByteArray> readItemArchive(const SlideShowItem& item);
// The "SS_Resource.pss" of a bundle folder, as above.
std::optional<QByteArray> readBundleArchive(const QString& bundlePath);

// The bytes of the slide show: the movie file's size, or the sum of the sizes of the files
// inside the bundle at any depth (links are not followed).
std::uint64_t slideShowBytes(const SlideShowItem& item);
// "%1.2f MB" of the bytes.
QString megabytesText(std::uint64_t bytes);

// The picture of a "SS_Thumb.pss" (the page-file trailer layout with the thumbnail at the
// file's start); a null image when the file is not laid out so.
QImage readThumbFile(const QString& path);
// The item's picture in the list: the bundle's thumbnail file or the movie's first frame.
QImage itemPicture(const SlideShowItem& item);

// Removes the slide show itself: the movie file, or the bundle folder with its content. A link
// in its place is removed as a link, never followed. False when something stayed.
bool removeSlideShow(const SlideShowItem& item);

} // namespace slideshow
