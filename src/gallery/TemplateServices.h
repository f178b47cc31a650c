// What the template panel asks of the parts around it, as small interfaces with null objects
// (gallery/NullServices.h): the application controller and its settings (ITemplateHost), the
// template-name dialog (ITemplateNameDialog) and the big template window (IBigTemplate). The
// designer installs the real ones; tests install fakes. GUI thread only.
#pragma once

#include "gallery/TemplateBackground.h"

#include <QString>
#include <QStringList>
#include <QVariant>

class QObject;
class QUBDocument;
class QWidget;

// The application controller and its settings as the template panel uses them. The null object
// is the designer without a controller: no collection folders, nothing stored beyond the run,
// no page open.
class ITemplateHost {
public:
    virtual ~ITemplateHost() = default;

    // ---- Collection folders ----
    // The folders of a collection (mode 1 templates, 0 favourites) that its categories are listed
    // from, the shipped twin first; and the folder new categories and pasted files go to (the
    // per-user twin), made when missing. Empty when there is none.
    virtual QStringList collectionFolders(int mode) const = 0;
    virtual QString writableCollectionFolder(int mode) = 0;

    // ---- Settings: the last-selection dictionary and the preference dictionary ----
    virtual QVariant getLastSelInfo(const QString& key) const = 0;
    virtual void setLastSelInfo(const QString& key, int value) = 0;
    virtual QVariant getPrefrenceInfo(const QString& key) const = 0;
    virtual void setPrefrenceInfo(const QString& key, const QVariant& value) = 0;

    // ---- The open page ----
    // A page document is current (getActiveDoc).
    virtual bool pageOpen() const = 0;
    // The current page has at least one object, or its canvas fill type is 1 or 2.
    virtual bool pageHasContent() const = 0;
    // The open album's pages are two-page spreads (isPanaromic).
    virtual bool isPanoramic() const = 0;
    // The page's canvas edits go to the right half (setIsRightPos:), and the page view was
    // activated (onActivateView:).
    virtual void setIsRightPos(bool right) = 0;
    virtual void activatePageView(bool activate) = 0;
    // Runs the fill-effect dialog for the page background (gallery::background::runFillDialog);
    // true for Apply.
    virtual bool runFillDialog(const QString& title, gallery::background::FillOffer& offer) = 0;
    // The current page mirrors the arrangement of its objects (flipTheObjectArrangements: with
    // 0), and a shown object information panel shows the page's values again.
    virtual void flipComposition() = 0;
    // Saves the current page as a template file at the path and leaves the page marked changed
    // (saveTemplate:). False when the file could not be written.
    virtual bool saveTemplate(const QString& path) = 0;

    // ---- The open album and its pages ----
    // An album is open (m_ptrAlbumData).
    virtual bool albumOpen() const = 0;
    // The format of the open album in the album configuration (the format of its album code);
    // empty without an album or for a code the configuration lacks. And the format of any album
    // code, by the same rule.
    virtual QString albumFormat() const = 0;
    virtual QString formatOfAlbumCode(const QString& albumCode) const = 0;
    // m_nCurrentAlbIdx: the index of the current album page.
    virtual int currentAlbIdx() const = 0;
    virtual void setCurrentAlbIdx(int index) = 0;
    // m_blIsTemplateMode: a template is being opened or read into a page.
    virtual void setTemplateMode(bool on) = 0;
    // m_blMATOpen: a replacement is under way.
    virtual void setMATOpen(bool open) = 0;
    // The Shift key is held in the current event: adding, appending or importing pages then does
    // not save the current page first.
    virtual bool shiftHeld() const = 0;
    // The Control key is held in the current event: the big window's blank page then goes right
    // after the open page.
    virtual bool controlHeld() const = 0;
    // Saves the current page to its page file when it has unsaved changes (saveCurrent).
    virtual void saveCurrent() = 0;
    // A new page window for a new page of the album at the index (-1: after the last page), which
    // becomes the current page: a blank page when templatePath is empty, else the page read from
    // the template file in template mode (m_blIsNew, setDocName:, the document controller's
    // newDocument). The new page, or null.
    virtual QUBDocument* openNewPage(const QString& templatePath, int index) = 0;
    // closeDocWhenVirtualMemoryIsLow.
    virtual void closeDocWhenVirtualMemoryIsLow() = 0;
    // The toolbar's two-page view is on (viewmodeselected), and leaving it (switchOfDualPageMode).
    virtual bool dualPageView() const = 0;
    virtual void switchOfDualPageMode() = 0;
    // The new-album command (newDocument:).
    virtual void newAlbum() = 0;
    // The storyboard shows the page of the index as the current one (refreshStoryBoard, then a red
    // border of size 3) and the current page window becomes the key window.
    virtual void showCurrentPage(int index) = 0;
    // The gallery lists mark the files the album uses (refreshRedIndicatorsCtrl).
    virtual void refreshRedIndicatorsCtrl() = 0;
    // The open-album dialog in its import mode (CDlgOpenAlbum run with m_blImportPages set):
    // whether it is there, and running it modally; it imports the chosen pages into the open album
    // and leaves m_blImportPages lowered.
    virtual bool hasImportPagesDialog() const = 0;
    virtual void runImportPagesDialog() = 0;

    // ---- Controller fields ----
    // strCopyFileName and strPasteFileName: the clipboard of template files.
    virtual QString copyFileName() const = 0;
    virtual void setCopyFileName(const QString& path) = 0;
    virtual void setPasteFileName(const QString& path) = 0;
    // m_bIsTemplateVisible: the small panel is to be shown.
    virtual bool isPanelVisible() const = 0;
    // m_bIsBigTemplateVisible and m_bIsTemplateVisible: the big window (true) or the small one
    // is the form in use.
    virtual void setWindowInUse(bool big) = 0;
    // m_iTmpGallery: 1 while the big template window is in use.
    virtual void setTemplateGalleryMode(int mode) = 0;
    virtual void reArrangeWindows() = 0;
};

// The template-name dialog (QUBSaveTemplateController): a title, run modally, the typed name.
// The null object is a dialog that is always cancelled.
class ITemplateNameDialog {
public:
    virtual ~ITemplateNameDialog() = default;
    // True for OK; name then holds the typed name.
    virtual bool runModal(const QString& title, QString* name) = 0;
};

// The big template window and its controller (QUBBigTemplateController). The null object has no
// window (the panel then keeps its big-window switch disabled) and keeps the mode and file name it
// is handed.
class IBigTemplate {
public:
    virtual ~IBigTemplate() = default;
    virtual QWidget* window() = 0;
    virtual void setMode(int mode) = 0;
    virtual int mode() const = 0;
    virtual void setFileName(const QString& path) = 0;
    virtual QString fileName() const = 0;
    virtual void fillFolderData() = 0;
    virtual bool hasSelectedItem() const = 0;
    virtual int firstSelectedItem() const = 0;
    virtual void selectItem(int index) = 0;
    virtual int itemCount() const = 0;
    // The big window's button actions forwarded unchanged (onBlankPgClk, ... by name).
    virtual void perform(const QString& action) = 0;
    // The open page changed (opened, closed, filled): the window's buttons follow it.
    virtual void updateCommandButtons() = 0;
    virtual void setFlipButtonEnabled(bool enabled) = 0;
    virtual void enableControls(bool enabled) = 0;
    // The drag came from the window's list.
    virtual bool isDragSource(const QObject* source) const = 0;
    // The list item at the index gets the grey border of a template no page uses.
    virtual void setItemGreyBorder(int index) = 0;
    // The last page closed: every button that needs a page goes off.
    virtual void documentClosed() = 0;
};
