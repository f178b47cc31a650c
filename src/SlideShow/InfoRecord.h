// What the slide-show library reads of an information archive: "FileInfo" and "AlbumInfo".
// The reader takes bytes from files anyone may have left in a category folder: every count,
// offset and reference is checked against the bytes, values are taken only with the type expected
// at their key, and the walk has a fixed depth, so loops in the references lead nowhere.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <cstdint>
#include <optional>
#include <vector>

namespace slideshow {

struct InfoRecord {
    // "FileInfo".
    QString fileType;
    QString version;
    QString ssVersion;
    QString url;
    // "AlbumInfo"; a key that is absent or of another type stays empty.
    QString name;
    QString pageSize;
    std::optional<std::int64_t> noOfPages;
    std::optional<std::int64_t> noOfPhotos;
    std::optional<std::int64_t> noOfUnqPhotos;
    // The root keys in the archive's order, each once.
    QStringList rootKeys;
};

// The record of an archive that holds "FileInfo" with "FileType" "XSSS"; nothing otherwise
// (unreadable, damaged, another kind of file).
std::optional<InfoRecord> readInfoRecord(const QByteArray& archive);

// What a bundle's archive shows, in order: "CoverPage", the "PageNNNPreview" keys in the
// archive's order (each key once), "LastPage"; and its sound ("AudioData"). Values of another
// type are left out. A data object named under several keys is shared, but counts each time:
// nothing when the pictures and the sound together would be more bytes than the archive, or
// when the archive is no slide-show archive.
struct BundleSlides {
    std::vector<QByteArray> pictures;
    QByteArray audio;
};
std::optional<BundleSlides> readBundleSlides(const QByteArray& archive);

} // namespace slideshow
