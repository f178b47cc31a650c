// What the page document asks of the designer around it (the application controller
// QUBController, its panels, the storyboard and template thumbnail lists and the export manager's
// page composition), as narrow interfaces that those subsystems install. Until they land, nothing
// is installed and the document does without: no panels to update, no thumbnail (no trailer).
#pragma once

#include "platform/Color.h"
#include "platform/Geometry.h"
#include "thumbctrl/ThumbItem.h"

#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <memory>
#include <optional>
#include <vector>

class CAlbumManager;
class CCanvasData;
class CPaintObj;
class IPageDocument;
class QUBDocument;
class QUBMacCMBitmap;

// A thumbnail list control (QUBThumbListCtrl) as the page document uses it.
class IThumbListCtrl {
public:
    virtual ~IThumbListCtrl() = default;
    // Loads or refreshes the item of the page file at the index (addFromDir:_indx:bInsert:...).
    virtual void addFromDir(const QString& path, int index, bool bInsert, bool bMakeNewThumb,
                            int nFrame)
        = 0;
    // Frames the thumbnail of the index (setBorderColor:col:size:).
    virtual void setBorderColor(int index, const platform::Color& color, int size) = 0;
    // Keeps a copy of the album dictionary (setAlbDict:).
    virtual void setAlbDict(const QVariantMap& dictionary) = 0;
    // The number of formats of the list's catalogue (getMaxFormats).
    virtual int getMaxFormats() const = 0;
    // Stores the thumbnail of the entry's file (addData:bits:).
    virtual void addData(const _tag_FILESLIST& entry, const QUBMacCMBitmap& bits) = 0;
};

namespace pageview {

// The hand-over of a new page thumbnail to a list (updatePageThumb:thmBmp:).
struct PageThumbHandover {
    _tag_FILESLIST entry;
    const QUBMacCMBitmap* thumbnail = nullptr;
    IThumbListCtrl* list = nullptr;
    int pageIndex = -1;
};

// Facts about the page that the panels' buttons follow after a new page or an open.
struct DocumentPanelState {
    // The album has more than one page.
    bool severalPages = false;
    bool panoramic = false;
    // The general pasteboard offers the page view's private type.
    bool canPaste = false;
    // Fill type of the canvas background (0 solid, 1 gradient, 2 texture).
    int canvasFillType = 0;
    // The page came from an open (YES) or is a new page (NO).
    bool opened = false;
};

} // namespace pageview

// The designer's panels (toolbar, gallery, template panel and storyboard), as the page document
// brings their buttons up to date. Each panel sets its own buttons from the state.
class IDocumentPanels {
public:
    virtual ~IDocumentPanels() = default;
    // After a new page (opened NO) or an open (opened YES).
    virtual void documentFilled(const pageview::DocumentPanelState& state) = 0;
    // A page closed; last is set when it was the last open page.
    virtual void documentClosed(bool last) = 0;
    // The template panel's flip button (the big window's one when m_iTmpGallery is set).
    virtual void setFlipButtonEnabled(bool enabled) = 0;
    // The template panel's page-position buttons (setPositionBtnEnabled).
    virtual void setPositionBtnEnabled() = 0;
};

// The export manager's page composition (CExportManager).
class IPageComposer {
public:
    virtual ~IPageComposer() = default;
    // The page rendered into a bitmap of the size (createThumbnailImage:objList:data:...); null
    // when it cannot be rendered.
    virtual std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(
        const platform::Size& size, const std::vector<CPaintObj*>& objects, CCanvasData& canvas,
        bool isThmbForSlideShow, bool waterMark)
        = 0;
    // The page at its own pixel size with every effect, as a 24-bit bitmap
    // (composeFinalPage:strFinalPath:strFileType:bWaterMark:bCenterFoldMark:bSplit:bForPrint:);
    // the page document is left unchanged. Null when it cannot be composed.
    virtual std::unique_ptr<QUBMacCMBitmap> composeFinalPage(QUBDocument& document, bool bWaterMark,
                                                             bool bForPrint)
        = 0;
};

// The application controller (QUBController) as the page document asks it, beyond what the
// plain application controller (IAppController: profile, template origin, storyboard refresh)
// answers; the designer's controller is both (IDesignerController).
class IDocumentHost {
public:
    virtual ~IDocumentHost() = default;
    // m_nDocCounter, the number of open page documents.
    virtual int docCounter() const = 0;
    virtual void setDocCounter(int count) = 0;
    // m_blIsNew: the page being registered is new to the album.
    virtual bool isNew() const = 0;
    virtual void setIsNew(bool isNew) = 0;
    virtual void setCurrentAlbIdx(int index) = 0;
    // m_ptrAlbumData: the open album, or null while no album is open. The host keeps ownership.
    virtual CAlbumManager* albumManager() const = 0;
    // bFromTemplate: the page came from the template panel.
    virtual bool fromTemplate() const = 0;
    // Reloads the storyboard's page thumbnails (refreshStoryBoard).
    virtual void refreshStoryBoard() = 0;
    // m_nDlgForExport: the dialog that started the export run (0 export, 1 slide show, 2 e-mail).
    virtual int dlgForExport() const = 0;
    // m_blImportPages: the open-album dialog is importing pages; bPagesImported: pages were
    // imported.
    virtual bool importPages() const = 0;
    virtual bool pagesImported() const = 0;
    // m_blModifyPageInfo and m_bFullScreenMode.
    virtual bool modifyPageInfo() const = 0;
    virtual bool fullScreenMode() const = 0;
    // m_blTemplateFlagOn, set for the duration of the side file and the archive form.
    virtual void setTemplateFlagOn(bool on) = 0;
    // closeDocWhenVirtualMemoryIsLow.
    virtual void closeDocWhenVirtualMemoryIsLow() = 0;
    // Registers (blDelete NO) or removes the object's files in the album's used-file list
    // (updateFilListFromUndoManager:pNewObj:blDelete:).
    virtual void updateFilListFromUndoManager(CPaintObj* pNewObj, bool blDelete) = 0;
    // The new-album dialog recomputes the page dimensions (calculatePageDimensions).
    virtual void calculatePageDimensions() = 0;
    // Asks to close the whole album (closeAlbum:) and m_blShouldClosealbum.
    virtual void closeAlbum() = 0;
    virtual bool shouldCloseAlbum() const = 0;
    // The active page document (getActiveDoc), or null.
    virtual IPageDocument* getActiveDoc() = 0;
    // The storyboard's album-page list (m_LstCtrlAlbumPages) and the template panel's list
    // (thumbListControl); null while there is none.
    virtual IThumbListCtrl* albumPagesList() = 0;
    virtual IThumbListCtrl* templateList() = 0;
    // Gives the entry its format number and the list the entry with the pixels
    // (onUpdateprjCatalog:).
    virtual void onUpdateprjCatalog(pageview::PageThumbHandover& handover) = 0;
    // The missing-file check before an export run: m_blIsFilemissing, m_szMissingFile,
    // m_szFilePath (folder of the page reports), m_blWaterMarkOn.
    virtual void setFileMissing(bool missing) = 0;
    virtual bool fileMissing() const = 0;
    virtual void setMissingFile(const QString& text) = 0;
    virtual QString reportFolder() const = 0;
    virtual bool waterMarkOn() const = 0;
    // The page report of the page: "<report folder>/<page name>.inf"; empty without a report
    // folder or for a page name that is not a plain file name.
    QString pageReportPath(const QString& pageName) const;
    // Starts (mode "w") or extends (mode "a") the page's report (notifyPageLog:pageInfo:fileMode:).
    virtual void notifyPageLog(const QString& pageName, const QString& pageInfo,
                               const QString& fileMode)
        = 0;
    // A line of the export log (notifyExportLog:found:).
    virtual void notifyExportLog(const QString& text, bool found) = 0;
    // The volume's free bytes of the folder; empty when the folder cannot be looked up.
    virtual std::optional<std::uint64_t> freeBytes(const QString& folder) const = 0;
};

// The installed services; null until their subsystems install them. Thread-safe.
class DocumentServices {
public:
    static void installHost(std::shared_ptr<IDocumentHost> host);
    static std::shared_ptr<IDocumentHost> host();
    static void installPanels(std::shared_ptr<IDocumentPanels> panels);
    static std::shared_ptr<IDocumentPanels> panels();
    static void installComposer(std::shared_ptr<IPageComposer> composer);
    static std::shared_ptr<IPageComposer> composer();
};
