// Turns the album type chosen in the new-album dialog into a new open album: its settings in
// pixels, its page folder among the new albums, one page file per page file of its plan (cover,
// spreads, single pages), the storyboard filled and the album file saved. It also keeps the page
// content size of the open album, from which every page document takes its size.
#pragma once

#include "albumsetup/AlbumSizing.h"
#include "albumsetup/CConfigAlbumData.h"

#include <QString>

#include <memory>

class CAlbumManager;
struct CustomerInfo;
namespace pageview {
struct NewPageOpening;
} // namespace pageview

namespace albumsetup {

// What the creation asks of the designer around it (the application controller, its settings and
// the storyboard). Main thread only.
class INewAlbumHost {
public:
    virtual ~INewAlbumHost() = default;
    // Makes the album the open album (m_ptrAlbumData); the host keeps it.
    virtual CAlbumManager& takeAlbum(std::unique_ptr<CAlbumManager> album) = 0;
    // The open album, or null.
    virtual CAlbumManager* album() const = 0;
    // m_nCurrentAlbIdx: the index of the page being made or opened.
    virtual int currentAlbIdx() const = 0;
    // A new untitled page document of the open album (not shown): it is the designer's current
    // page while it is made, joins the album where the opening says, gets the page count pageCnt,
    // is saved to its page file and closed. False when no document came back.
    virtual bool makePageFile(const pageview::NewPageOpening& opening, int pageCnt) = 0;
    // The storyboard's page list gets the page file's thumbnail at the index, framed red.
    virtual void showStoryboardPage(const QString& pageFile, int index) = 0;
    // The toolbar's two-page view is switched off (switchOfDualPageMode).
    virtual void switchOfDualPageMode() = 0;
    virtual void refreshRedIndicatorsCtrlForTemplate() = 0;
    // The ruler's unit (mode of the last ruler information: 0 inches, 1 centimetres, 2 mm).
    virtual int rulerUnitMode() const = 0;
    // The ruler counts from the centre (bl0FromCenter).
    virtual void setRulerFromCenter(bool fromCenter) = 0;
    // The settings' last project information takes the new album's first page position, outline
    // and project folder, when the settings hold one.
    virtual void recordLastProject(const CAlbumManager& album) = 0;
    // The settings' preferences "Last Album Drawer" 0 and "Last Album Name" (setLastAlbumDetails).
    virtual void setLastAlbumDetails(const QString& albumName) = 0;
    virtual void writeAppSettings() = 0;
    virtual int getProfileInt(const QString& section, const QString& entry, int defaultVal) = 0;
    virtual void writeProfileInt(const QString& section, const QString& entry, int value) = 0;
    // The extension of page files (getPageExt).
    virtual QString getPageExt() const = 0;
};

// What the dialog hands over when its OK creates an album.
struct NewAlbumChoice {
    // The album-type box's title: the album record's description.
    QString albumType;
    // The selected page-count item and its position in the list.
    QString pageCount;
    int pageCountIndex = -1;
    // The whole CoverStyle entry of the selected cover style (empty without one).
    QString coverStyle;
};

class NewAlbumCreation {
public:
    NewAlbumCreation(const CConfigAlbumData& config, INewAlbumHost& host)
        : m_config(config)
        , m_host(host)
    {
    }

    // Builds the new open album from the choice. False, with the user told, only when no page
    // folder can be made among the new albums (nothing is then changed).
    bool fillConfigData(const NewAlbumChoice& choice);
    // The name proposed in the folder: the localized "ALBUM_NAME", followed by the largest number
    // that the folder's entries carry after it plus one; kept as albumName().
    QString getNextAlbumName(const QString& folder);
    // The sizes, the page files, the storyboard and the album file of the open album from the
    // record.
    void fillDataInQUB(const ConfigRecord& record, const CustomerInfo* customerInfo);
    // The album type's settings that do not depend on the page plan, in pixels: album code, first
    // page position, DPI, unit, bind width, description, the spine of the page count at the
    // index, the album type's name, bar code, JPEG quality and the configuration's version.
    void applyAlbumTypeSettings(CAlbumManager& album, const ConfigRecord& record,
                                int pageCountIndex, const QString& albumType);
    // The album type's lengths in pixels: page content size (kept as getPageWidth/Height),
    // margins, centre margin, cover size and cover margins.
    void applyRecordSizes(CAlbumManager& album, const ConfigRecord& record);
    // The cover mark, the cover's size (for index 0 of an album with a cover) and the page size
    // of the page file at the index of an album of that shape, into the album's page settings.
    void sizePageAt(CAlbumManager& album, const AlbumShape& shape, int index, float spineWidth);
    // The page size of the mode (AlbumSizing's PageMode) into the open album's page settings.
    void calculatePageSizeWithMargin(int mode);
    // The cover mark, the mode and the page size of the page at currentAlbIdx of the open album;
    // nothing while no page content size is known.
    void calculatePageDimensions();
    // The records after setLastAlbumDetails, once fillConfigData succeeded.
    void setLastAlbumDetails() { m_host.setLastAlbumDetails(m_strAlbumName); }

    int getPageWidth() const { return m_PageWidth; }
    int getPageHeight() const { return m_PageHeight; }
    void setPageWidth(int width) { m_PageWidth = width; }
    void setPageHeight(int height) { m_PageHeight = height; }
    int defaultPageNo() const { return m_DefaultPageNo; }
    const QString& albumName() const { return m_strAlbumName; }

private:
    void fillAlbumSettings(CAlbumManager& album, const ConfigRecord& record,
                           const NewAlbumChoice& choice);
    void makePageFiles(CAlbumManager& album, float spineWidth);

    const CConfigAlbumData& m_config;
    INewAlbumHost& m_host;
    int m_PageWidth = 0;
    int m_PageHeight = 0;
    int m_DefaultPageNo = 0;
    QString m_strAlbumName;
    QString m_coverStyle;
};

// The host's makePageFile with the real page document: a new page of the open album that joins
// it where the opening says, saved to its page file with the extension, forgotten by the album
// and closed. False when the document could not be made.
bool makeNewPageFile(CAlbumManager& album, const pageview::NewPageOpening& opening, int pageCnt,
                     const QString& extension);

} // namespace albumsetup
