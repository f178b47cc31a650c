// The open-album dialog's plain rules: which entries of a category folder are projects, the size
// of a project's page folder, the information texts and the album dictionary of its page
// thumbnails, and removing a project from disk. No widgets, so tests call them directly.
#pragma once

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>

class CAlbumManager;

namespace albumsetup::openalbum {

// populateAlbumNames:fileType: the names, without extension, of the entries of the folder that
// are no folders and end in ".xlb" exactly (case-sensitive), in the order the file system lists
// them. Empty when the folder is missing or either text is empty.
QStringList listProjectNames(const QString& folder, const QString& filter);

// The album file of a project: folder + "/" + name + the album extension.
QString albumFilePath(const QString& folder, const QString& name);
// The project's page folder: folder + "/" + name.
QString pageFolderPath(const QString& folder, const QString& name);

// The bytes of the plain files directly inside the folder, summed in 64 bits (sub-folders are not
// entered, links not followed into folders).
std::uint64_t pageFolderBytes(const QString& pageFolder);
// "1.50Mb" for 1,500,000 bytes.
QString sizeText(std::uint64_t bytes);

// "TOTALPAGES" of the page thumbnails: spreads for a panoramic album (pages / 2, one more when
// the first page lies on the right), pages otherwise; one more for a cover.
int totalPages(bool panoramic, int pageCount, bool firstPageRight, bool cover);
// The album dictionary the page thumbnails label their pages by.
QVariantMap albumDictionary(const CAlbumManager& album);

// The texts of a project's information and album format, in the order of the dialog's fields.
struct ProjectInformation {
    QString name;
    QString fileSize;
    QString path;
    QString pages;
    QString photos;
    QString dpi;
    QString pageSize;
    QString albumType;
    QString bindingWidth;
    QString spineWidth;
    QString coverPrintHeight;
    QString coverPrintWidth;
    QString leftRight;
    QString topBottom;
};
// The texts for the album read from folder/name, every length converted from pixels to the
// album's unit at its DPI; cover height, width and margins take the pixel rounding.
ProjectInformation projectInformation(const CAlbumManager& album, const QString& folder,
                                      const QString& name, const QString& size);

// deleteAlbum and the album file's removal: the project's page folder loses its plain files and is
// then removed with what it still holds, and the album file is removed. Links are removed as links
// and never followed, so nothing outside the project goes. True when the album file is gone.
bool deleteProject(const QString& folder, const QString& name);

} // namespace albumsetup::openalbum
