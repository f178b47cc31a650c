// The open album: its pages in order with their names and open documents, its page and project
// settings, the files, photos and favourites its pages use, the per-page photo counts, the
// template applied to each page, the album-wide guide lines and the album format's version.
#pragma once

#include "QUBArchiving/CActiveAlbumPage.h"
#include "QUBArchiving/CProjectSettings.h"

#include "effects/AppServices.h"
#include "effects/PageServices.h"
#include "pageobjects/CPageSettings.h"
#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"

#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

// Slide-show settings kept with the album for the slide-show export (not stored in the album
// file).
struct SLIDESHOW_INFO {
    QString m_szSlideShowName;
    QString m_szSlideShowPath;
    QString m_szAudioPath;
    QString m_szCoverPage;
    QString m_szThanksPage;
};

// Customer details of an order; kept for the ordering programs, empty here.
struct CustomerInfo {};

class CAlbumManager : public IAlbumManager {
public:
    using PageDictionary = std::map<int, std::unique_ptr<CActiveAlbumPage>>;
    using PhotoCounts = std::map<int, int>;
    using Guide = std::shared_ptr<GridLine>;

    static constexpr const char* kClassName = "CAlbumManager";
    // The album format a new album is written in.
    static constexpr int kNewAlbumVersion = 6;

    // init: empty settings, pages and lists; version 6; re-export YES; no information panel and
    // no configuration record.
    CAlbumManager();
    // dealloc: closes the information panel, if any, and clears the controller's panel flag.
    ~CAlbumManager() override;
    CAlbumManager(const CAlbumManager&) = delete;
    CAlbumManager& operator=(const CAlbumManager&) = delete;

    // The version, the page settings, the project settings, the last page number and the photo
    // total, in this order.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // Reads nothing back: a freshly initialised album.
    static std::unique_ptr<CAlbumManager> initWithCoder(platform::ArchiveReader& coder);

    // ---- Pages and documents (index = page index, 0 is the cover when there is one) ----
    int getNoOfAlbumPages() const { return int(m_arrActiveAlbumPages.size()); }
    // The page dictionary itself; whoever fills it keeps its keys 0 to n-1.
    PageDictionary& getActiveAlbumPages() { return m_arrActiveAlbumPages; }
    const PageDictionary& getActiveAlbumPages() const { return m_arrActiveAlbumPages; }
    bool isValidIdx(int index) const { return index >= 0 && index < getNoOfAlbumPages(); }
    // Null for an index that is not valid.
    CActiveAlbumPage* getActiveAlbumPage(int index) const;
    // The open document of the page; null when the index is not valid or the page is closed.
    IPageDocument* getDocPtr(int index) const;
    // The stored name of the page; empty for an index that is not valid.
    QString getPageNameFromLst(int index) const;
    // The index of the page that has the document open, -1 when none has.
    int getIndex(const IPageDocument* document) const;
    int getOpenDocumentCount() const;
    // Makes a new page for a new document at the index (0 to count): the pages from the index on,
    // with their photo counts, move one place up; the page takes the next page name.
    void addActiveDoc(IPageDocument* document, int index);
    // Attaches an opened document to the existing page of the index.
    void setActiveAlbumPage(IPageDocument* document, int index);
    // A new document gets a new page and the album is saved at once (the save's result is
    // answered; while a SaveHold lives the save is left to its holder, true); an opened one is
    // attached to its page (true).
    bool insertDocument(int index, IPageDocument* document, bool newDoc);

    // Holds back the album saves of new pages joining the album while it lives, for a run that
    // makes many pages and saves the album once when they are all made (a new album's 60 pages
    // wrote the album file 33 times). The holder saves the album itself.
    class SaveHold {
    public:
        explicit SaveHold(CAlbumManager& album)
            : m_album(album)
        {
            ++m_album.m_saveHolds;
        }
        ~SaveHold() { --m_album.m_saveHolds; }
        SaveHold(const SaveHold&) = delete;
        SaveHold& operator=(const SaveHold&) = delete;

    private:
        CAlbumManager& m_album;
    };
    // Forgets the open document of the page; the page stays.
    void removeDocument(int index);
    void setActivePg(int index, bool isNew);
    // Exchanges the pages at source and destination (swap YES), or moves the page at source to
    // destination with the pages between shifting toward source (swap NO). The photo counts go
    // with their pages.
    void swapDocument(int source, int destination, bool swap);
    // Closes the page's document, removes its page file and side file and the page itself; the
    // later pages move down one place.
    void deletePage(int index);
    // A page taken out of the album with its photo count (none when the album had no count).
    struct TakenPage {
        std::unique_ptr<CActiveAlbumPage> page;
        std::optional<int> photos;
    };
    // deletePage without touching the page's files: the page leaves the album, its document
    // closed, and is handed back. An empty page for an index that is not valid.
    TakenPage takePage(int index);
    // Puts a taken page back at the index (0 to count); the pages from the index on move one
    // place up. False, changing nothing, for an index outside or an empty page.
    bool putPage(int index, TakenPage taken);
    // The index of the page, -1 when it is not a page of this album.
    int indexOfPage(const CActiveAlbumPage* page) const;
    // The document of the page: the open one (answers false, newDocument stays empty), or a new
    // one read from the page file, given the album's settings and fitted to its place (answers
    // true; the caller owns newDocument). False without a document for an index that is not
    // valid or a page whose file cannot lie inside the project folder.
    bool returnUpdatedDocument(int index, IPageDocument*& document,
                               std::unique_ptr<IPageDocument>& newDocument);

    // Recounts the photos of the pages and writes the album file. False when it was not written.
    bool saveProject();
    // Drops the pages whose page file is missing; rewrites the album file when it exists.
    void validatePageFileList();
    // The same in memory only: the album file stays as it is. True when a page was dropped.
    bool dropMissingPageFiles();

    // ---- Names and paths ----
    // The number text of an index: index + 1, at least three digits ("001", "1000").
    static QString getPageIndex(int index);
    // The localized "IDS_PAGE" followed by the number text of the index.
    static QString getPageName(int index);
    // What the user sees for the page of the index; a null text where the album has no such page.
    QString getPageNameForDisplay(int index) const;
    // The page numbers (counted from 1) that album page index shows: one page (second 0) or the
    // two pages of a spread; none for the cover and for an index outside the album.
    std::optional<std::pair<int, int>> pageNumbersOf(int index) const;
    // "Page" and the page number of the index and side (0 the right-hand page of a spread, else
    // the left-hand one); a null text where the album has no such page.
    QString getPageNameFromDocNo(int index, int pagePos) const;
    // The page file of the page with the extension; empty for an index that is not valid or a
    // page or project name that is not one plain path component.
    QString getPagePath(int index, const QString& extension) const;
    // The album file (project folder, project name, ".xlb").
    QString get_LBM_FilePath() const;
    QString get_LBM_ParentPath() const override { return m_ProjectSettings.getProjPath(); }
    QString getProjectName() const override { return m_ProjectSettings.getProjName(); }
    void setProjPath(const QString& path) { m_ProjectSettings.setProjPath(path); }
    void setProjName(const QString& name) { m_ProjectSettings.setProjName(name); }
    int getLastPageNo() const { return m_iLastPageNo; }
    void setLastPageNo(int number) { m_iLastPageNo = number; }

    // ---- Used files, photos and favourites (compared and stored upper-cased) ----
    void addToFileList(const QString& path, bool isPhoto);
    void removeFromFileList(const QString& path, bool isPhoto);
    bool isFileUsedInAlbum(const QString& path) const;
    int getNoOfFilesUsedInAlbum() const { return int(m_arrFileList.size()); }
    QStringList& getFileList() { return m_arrFileList; }
    const QStringList& getFileList() const { return m_arrFileList; }
    QStringList& getUniquePhotoList() { return m_arrUniquePhotoList; }
    const QStringList& getUniquePhotoList() const { return m_arrUniquePhotoList; }
    // The photos placed in the album; the placeholder picture of an empty template frame, which
    // albums of earlier designers list, is none.
    int getNoOfUniquePhotosUsedInAlbum() const;
    int getNoOfPhotosUsedInAlbum() const { return m_nNoOfPhotos; }
    void setNoOfPhotos(int count) { m_nNoOfPhotos = count; }
    PhotoCounts& getNoOfPhotos() { return m_nNoOfPhotosLst; }
    const PhotoCounts& getNoOfPhotos() const { return m_nNoOfPhotosLst; }
    // Newest first, each once.
    void addFileToFavPhotoList(const QString& path);
    // Appends behind the older favourites (restoring a stored list in its order), each once.
    void appendFileToFavPhotoList(const QString& path);
    void removeFileFromFavPhotoList(const QString& path);
    bool isFileUsedInFavorites(const QString& path) const;
    // Null text for an index outside the list.
    QString getAtOfFavFileName(int index) const;
    int getNoFavPhotosInAlbum() const { return int(m_arrFavPhotoList.size()); }
    // Appends every entry of the file list to the controller's import list.
    void add_FileList_Data_To_ImportList() const;
    void clearFileList() { m_arrFileList.clear(); }
    void clearUniquePhotoList() { m_arrUniquePhotoList.clear(); }
    void clearFavPhotoList() { m_arrFavPhotoList.clear(); }
    void clearNoofPhotosList() { m_nNoOfPhotosLst.clear(); }
    void clearTemplateList() { m_arrTemplateList.clear(); }
    void clearPageList() { m_arrPageList.clear(); }
    void clearAlbumGridLines() { m_arrAlbumGridLines.clear(); }
    // Kept for its callers; the file list is emptied by clearFileList.
    void removeAllFromFileList() {}

    // ---- Template indications (parallel lists of indications and page paths) ----
    // Mode 0 appends a non-empty indication, 1 replaces that of the page (or appends), 2 removes
    // the page's entry; page paths compare without regard to case.
    void appendOrReplaceTemplate(const QString& indication, const QString& pagePath, int mode);
    // YES the template list, NO the page list.
    void addTailForTemplateIndication(bool isTemplate, const QString& fileName);
    // Empty text for a position outside the list.
    QString getAtForTemplateIndication(bool isTemplate, int position) const;
    int getSizeForTemplateIndication(bool isTemplate) const;
    const QStringList& getTemplateArr() const { return m_arrTemplateList; }

    // ---- Album-wide guide lines (identity) ----
    void addAlbumGridLine(Guide guide);
    void removeAlbumGridLine(const GridLine* guide);
    int getAlbumGridLinesCount() const { return int(m_arrAlbumGridLines.size()); }
    // Null outside 0 to count - 1.
    Guide getGridLineObject(int index) const;
    Guide getGridLineFromPoint(const platform::Point& point) const;
    // Every guide drawn unselected as an album-wide guide.
    void drawAlbumGridLines() const;

    // ---- Page settings ----
    int getAlbumWidth() const { return m_PageSettings.getWidth(); }
    void setAlbumWidth(int width) { m_PageSettings.setWidth(width); }
    int getAlbumHeight() const { return m_PageSettings.getHeight(); }
    void setAlbumHeight(int height) { m_PageSettings.setHeight(height); }
    int getAlbumUnit() const { return m_PageSettings.getUnit(); }
    void setAlbumUnit(int unit) { m_PageSettings.setUnit(unit); }
    int getDPI() const { return m_PageSettings.getDPI(); }
    void setDPI(int dpi) { m_PageSettings.setDPI(dpi); }
    int getAlbumLeftMargin() const { return int(m_PageSettings.getLeftMargin()); }
    void setAlbumLeftMargin(int margin) { m_PageSettings.setLeftMargin(margin); }
    int getAlbumTopMargin() const { return int(m_PageSettings.getTopMargin()); }
    void setAlbumTopMargin(int margin) { m_PageSettings.setTopMargin(margin); }
    int getAlbumOutlineWidth() const override { return m_PageSettings.getOutlineWidth(); }
    void setAlbumOutlineWidth(int width) { m_PageSettings.setOutlineWidth(width); }
    platform::Color getAlbumOutlineColor() const override
    {
        return m_PageSettings.getOutlineColor();
    }
    void setAlbumOutlineColor(const platform::Color& color)
    {
        m_PageSettings.setOulineColor(color);
    }
    QString getDescription() const { return m_PageSettings.getPageDesc(); }
    QString getAlbumDimension() const { return m_PageSettings.getPageDesc(); }
    void setDescription(const QString& description) { m_PageSettings.setPageDesc(description); }
    // The cover size as the page settings hold it; the album file and the page size questions
    // truncate it to whole pixels.
    float coverPageWidth() const override { return m_PageSettings.coverPageWidth(); }
    float coverPageHeight() const override { return m_PageSettings.coverPageHeight(); }
    void setCoverPageWidth(int width) { m_PageSettings.setCoverPageWidth(float(width)); }
    void setCoverPageHeight(int height) { m_PageSettings.setCoverPageHeight(float(height)); }
    int coverPageLeftMargin() const { return m_PageSettings.coverPageLeftMargin(); }
    void setCoverPageLeftMargin(int margin) { m_PageSettings.setCoverPageLeftMargin(margin); }
    int coverPageTopMargin() const { return m_PageSettings.coverPageTopMargin(); }
    void setCoverPageTopMargin(int margin) { m_PageSettings.setCoverPageTopMargin(margin); }
    int centerMargin() const { return m_PageSettings.centerMargin(); }
    void setCenterMargin(int margin) { m_PageSettings.setCenterMargin(margin); }
    QString getCoverPageStyle() const { return m_PageSettings.getCoverPageStyle(); }
    void setCoverPageStyle(const QString& style) { m_PageSettings.setCoverPageStyle(style); }
    QString getCoverPageType() const { return m_PageSettings.getCoverPageType(); }
    void setCoverPageType(const QString& type) { m_PageSettings.setCoverPageType(type); }
    bool isCoverPage() const { return m_PageSettings.isCoverPage(); }
    void setIsCoverPage(bool cover) { m_PageSettings.setIsCoverPage(cover); }
    QString getAlbumCode() const { return m_PageSettings.getAlbmCode(); }
    void setAlbumCode(const QString& code) { m_PageSettings.setAlbmCode(code); }
    // Width and height truncated toward zero.
    void setAlbumSize(const platform::Size& size);

    // ---- Project settings ----
    bool isFirstPagePosInRight() const override
    {
        return m_ProjectSettings.isFirstPagePosInRight();
    }
    bool getAlbumFirstPgPosition() const { return m_ProjectSettings.isFirstPagePosInRight(); }
    void setAlbumFirstPgPosition(bool right) { m_ProjectSettings.setFirstPagePos(right); }
    bool isPanaromic() const { return m_ProjectSettings.isPanaromic(); }
    void setIsPanaromic(bool panoramic) { m_ProjectSettings.setIsPanaromic(panoramic); }
    int noOfPages() const { return m_ProjectSettings.noOfPages(); }
    void setNoOfPages(int pages) { m_ProjectSettings.setNoOfPages(pages); }
    int noOfCopies() const { return m_ProjectSettings.noOfCopies(); }
    void setNoOfCopies(int copies) { m_ProjectSettings.setNoOfCopies(copies); }
    float spineWidth() const { return m_ProjectSettings.spineWidth(); }
    void setSpineWidth(float width) { m_ProjectSettings.setSpineWidth(width); }
    float bindWidth() const override { return m_ProjectSettings.bindWidth(); }
    void setBindWidth(float width) { m_ProjectSettings.setBindWidth(width); }
    float fJPEGQuality() const { return m_ProjectSettings.fJPEGQuality(); }
    void setfJPEGQuality(float quality) { m_ProjectSettings.setfJPEGQuality(quality); }
    float barCodeX() const { return m_ProjectSettings.barCodeX(); }
    void setBarCodeX(float x) { m_ProjectSettings.setBarCodeX(x); }
    float barCodeY() const { return m_ProjectSettings.barCodeY(); }
    void setBarCodeY(float y) { m_ProjectSettings.setBarCodeY(y); }
    float barCodeWidth() const { return m_ProjectSettings.barCodeWidth(); }
    void setBarCodeWidth(float width) { m_ProjectSettings.setBarCodeWidth(width); }
    float barCodeHeight() const { return m_ProjectSettings.barCodeHeight(); }
    void setBarCodeHeight(float height) { m_ProjectSettings.setBarCodeHeight(height); }
    QString albumType() const { return m_ProjectSettings.albumType(); }
    void setAlbumType(const QString& type) { m_ProjectSettings.setAlbumType(type); }
    QString barCodePath() const { return m_ProjectSettings.barCodePath(); }
    void setBarCodePath(const QString& path) { m_ProjectSettings.setBarCodePath(path); }
    void setBarcodePath(const QString& path) { m_ProjectSettings.setBarCodePath(path); }
    bool hasCoverPage() const override { return m_ProjectSettings.hasCoverPage(); }
    void setHasCoverPage(bool cover) { m_ProjectSettings.setHasCoverPage(cover); }
    CPageSettings& getPageSettings() { return m_PageSettings; }
    const CPageSettings& getPageSettings() const { return m_PageSettings; }
    CProjectSettings& getProjectSettings() { return m_ProjectSettings; }
    const CProjectSettings& getProjectSettings() const { return m_ProjectSettings; }

    // ---- Other ----
    // The cover size of the controller's album while its cover is the current page, else this
    // album's page size.
    platform::Size getAlbumSize() const;
    // The page size W x H that the order text's page blocks are written in, whatever page is
    // current: a spread of a spread album (the single first page of one without a cover whose
    // first page lies on the right), the page of a single-page album. From the page content size,
    // margins and binding as pageTargetSize; the page settings' size without a content size.
    platform::Size orderPageSize() const;
    int getVersion() const { return m_nVersion; }
    void setVersion(int version) { m_nVersion = version; }
    bool getReExportFlag() const { return m_bReExport; }
    void setReExportFlag(bool reExport) { m_bReExport = reExport; }
    void setConfigurationAlbumData(const QVariantMap& data) { m_configrationAlbumData = data; }
    // A copy, or nothing when none was set.
    std::optional<QVariantMap> configurationAlbumData() const { return m_configrationAlbumData; }
    void setJorvVerNo(const QString& version) { m_jorvVersionNo = version; }
    // A null text until set.
    QString jorvVersionNo() const { return m_jorvVersionNo; }
    // The page settings lie within their bounds: description 1 to 50 characters, width and height
    // 0 to 30000, unit 0 to 3, DPI 0 to 600, margins and outline width 0 to 10000.
    bool isValidPageSettings() const;
    // Makes the information panel if there is none, hides it and clears the controller's flag.
    void onCreateShowInfoDlg();
    IInfoPanelController* oDlgSizePhoto() const override { return m_oDlgSizePhoto.get(); }
    SLIDESHOW_INFO& slideShowInfo() { return m_SlideShowInfo; }
    int getUndoCount() const { return m_iUndoCount; }
    void setUndoCount(int count) { m_iUndoCount = count; }

private:
    // The SaveHolds alive.
    int m_saveHolds = 0;
    // The size the canvas of the page at the index takes in this album: the cover's size, or the
    // size of the page's mode from the page content size the new-album dialog keeps, the margins
    // and the binding, whatever page is current. An album without a content size (its file was
    // written before the dialog kept it) keeps the page settings' size as the page current then
    // gave it.
    platform::Size pageTargetSize(int index) const;
    // The size of a page of the mode from the content size; nothing without a content size.
    std::optional<platform::Size> contentPageSize(int mode) const;
    // The binding width: that of the controller's album.
    float targetBindWidth() const;
    // Gives the document's canvas the size of its place, moving the objects along.
    void fitCanvas(IPageDocument& document, int index) const;
    // Copies the album settings into a newly opened page's canvas.
    void applyAlbumSettings(IPageDocument& document, const CActiveAlbumPage& page) const;
    // The number of sheets (spreads) of a panoramic album, or the page count.
    int sheetCount(bool firstRight) const;
    // The first-page side that chooses the page numbers: that of the controller's album.
    bool numberingFirstRight() const;

    SLIDESHOW_INFO m_SlideShowInfo;
    std::unique_ptr<IInfoPanelController> m_oDlgSizePhoto;
    CPageSettings m_PageSettings;
    CProjectSettings m_ProjectSettings;
    int m_nVersion = kNewAlbumVersion;
    PageDictionary m_arrActiveAlbumPages;
    PhotoCounts m_nNoOfPhotosLst;
    QStringList m_arrFileList;
    QStringList m_arrUniquePhotoList;
    QStringList m_arrPageList;
    std::vector<Guide> m_arrAlbumGridLines;
    QStringList m_arrTemplateList;
    QStringList m_arrFavPhotoList;
    int m_iLastPageNo = 0;
    int m_nNoOfPhotos = 0;
    int m_iUndoCount = 0;
    bool m_bReExport = true;
    std::optional<QVariantMap> m_configrationAlbumData;
    QString m_jorvVersionNo;
    CustomerInfo m_CustomerInfo;
};
