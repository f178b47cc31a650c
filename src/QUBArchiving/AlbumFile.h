// The XML album file (".xlb", root "Album"): an album's settings, its pages with their names,
// flags and guides, its file, photo and favourite lists, photo counts, album guides, template
// indications and counters; the pages' contents lie in their own page files.
#pragma once

#include "QUBArchiving/CAlbumManager.h"

#include <QString>


class TiXmlElement;

class AlbumFile {
public:
    // The album id every album file carries.
    static constexpr int kAlbumID = 9001;

    // Writes the album file at the album's get_LBM_FilePath: to a temporary file beside it, then
    // renamed into place. False, with any previous file unchanged, when it could not be written.
    static bool archiveAlbum(const CAlbumManager& album);
    // The XML text of the album file.
    static std::string albumText(const CAlbumManager& album);
    // Fills a "PgDtls" element from a page record; nothing when either is null.
    static void addActiveAlbumPage(TiXmlElement* elem, const CActiveAlbumPage* page);
    // Fills a guide element; nothing when either is null.
    static void addGridline(TiXmlElement* elem, const GridLine* guide);
};
