// What the page operations of the open album ask of the designer around them: the application
// controller's fields, the gallery, the storyboard and the template panel. The designer installs
// the real host; tests install fakes. Main thread only.
#pragma once

#include <QString>

#include <memory>

class CAlbumManager;
class IPageDocument;
class QUBDocument;

namespace albumsetup {

class IPageOperationsHost {
public:
    virtual ~IPageOperationsHost() = default;

    // ---- Controller fields ----
    // m_ptrAlbumData: the open album, or null; the controller keeps it.
    virtual CAlbumManager* album() const = 0;
    // The extension of page files (getPageExt).
    virtual QString getPageExt() const = 0;
    // m_nCurrentAlbIdx.
    virtual int currentAlbIdx() const = 0;
    virtual void setCurrentAlbIdx(int index) = 0;
    // m_blImportPages: the page windows and the album reader treat what they read as imported.
    virtual bool importPages() const = 0;
    virtual void setImportPages(bool on) = 0;
    // m_blIsTemplateMode.
    virtual void setTemplateMode(bool on) = 0;
    // g_blImportAlbum: the used-photo mode of the import.
    virtual bool importAlbum() const = 0;

    // ---- Page documents ----
    // The current page document, or null.
    virtual IPageDocument* currentDocument() const = 0;
    // The gallery opens and shows the page (gotoPage:).
    virtual void gotoPage(int index) = 0;
    // The page file at path becomes a new page of the open album at currentAlbIdx, read with its
    // content (m_blIsNew set, a document made without showing it). The new page's document,
    // still attached to its page, or null when none was made.
    virtual std::unique_ptr<QUBDocument> makePageFromFile(const QString& path) = 0;
    // The top band of that height of the page's view is redrawn.
    virtual void redrawTopOfPage(IPageDocument& document, double height) = 0;

    // ---- Panels ----
    // The storyboard's deletion of a page without asking and without touching its selection:
    // the gallery's page buttons, the files, the template indication, the page and its file, the
    // page shown instead, the list item, and the borders refreshed.
    virtual void deletePageFromStoryboard(int index) = 0;
    // The storyboard shows the one-based page number (displayPageIndex:).
    virtual void displayPageIndex(int pageNo) = 0;
    // The storyboard's page list inserts the page file's thumbnail at the index.
    virtual void insertStoryboardPage(const QString& pageFile, int index) = 0;
    // The storyboard opens the page as its double click does (ThumbDoubleClickedNotification).
    virtual void openPageThroughStoryboard(int index) = 0;
    // refreshStoryBoard, refreshRedIndicatorsCtrl (the gallery's used-file borders, green for
    // the import list) and refreshRedIndicatorsCtrlForTemplate.
    virtual void refreshStoryBoard() = 0;
    virtual void refreshRedIndicatorsCtrl() = 0;
    virtual void refreshRedIndicatorsCtrlForTemplate() = 0;
};

} // namespace albumsetup
