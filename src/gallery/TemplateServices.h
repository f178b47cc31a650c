// What the template panel asks of the parts around it, as small interfaces with null objects:
// the application controller and its settings (ITemplateHost), the template-name dialog
// (ITemplateNameDialog) and the big template window (IBigTemplate). The designer installs the
// real ones; tests install fakes. GUI thread only.
#pragma once

#include "gallery/TemplateBackground.h"

#include <QGuiApplication>
#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>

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
    virtual QStringList collectionFolders(int mode) const
    {
        (void)mode;
        return {};
    }
    virtual QString writableCollectionFolder(int mode)
    {
        (void)mode;
        return {};
    }

    // ---- Settings: the last-selection dictionary and the preference dictionary ----
    virtual QVariant getLastSelInfo(const QString& key) const { return m_values.lastSel(key); }
    virtual void setLastSelInfo(const QString& key, int value) { m_values.setLastSel(key, value); }
    virtual QVariant getPrefrenceInfo(const QString& key) const { return m_values.pref(key); }
    virtual void setPrefrenceInfo(const QString& key, const QVariant& value)
    {
        m_values.setPref(key, value);
    }

    // ---- The open page ----
    // A page document is current (getActiveDoc).
    virtual bool pageOpen() const { return false; }
    // The current page has at least one object, or its canvas fill type is 1 or 2.
    virtual bool pageHasContent() const { return false; }
    // The open album's pages are two-page spreads (isPanaromic).
    virtual bool isPanoramic() const { return false; }
    // The page's canvas edits go to the right half (setIsRightPos:), and the page view was
    // activated (onActivateView:).
    virtual void setIsRightPos(bool right) { (void)right; }
    virtual void activatePageView(bool activate) { (void)activate; }
    // Runs the fill-effect dialog for the page background (gallery::background::runFillDialog);
    // true for Apply.
    virtual bool runFillDialog(const QString& title, gallery::background::FillOffer& offer)
    {
        (void)title, (void)offer;
        return false;
    }
    // The current page mirrors the arrangement of its objects (flipTheObjectArrangements: with
    // 0), and a shown object information panel shows the page's values again.
    virtual void flipComposition() {}
    // Saves the current page as a template file at the path and leaves the page marked changed
    // (saveTemplate:). False when the file could not be written.
    virtual bool saveTemplate(const QString& path)
    {
        (void)path;
        return false;
    }

    // ---- The open album and its pages ----
    // An album is open (m_ptrAlbumData).
    virtual bool albumOpen() const { return false; }
    // m_nCurrentAlbIdx: the index of the current album page.
    virtual int currentAlbIdx() const { return -1; }
    virtual void setCurrentAlbIdx(int index) { (void)index; }
    // m_blIsTemplateMode: a template is being opened or read into a page.
    virtual void setTemplateMode(bool on) { (void)on; }
    // m_blMATOpen: a replacement is under way.
    virtual void setMATOpen(bool open) { (void)open; }
    // The Shift key is held in the current event: adding, appending or importing pages then does
    // not save the current page first.
    virtual bool shiftHeld() const
    {
        return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    }
    // The Control key is held in the current event: the big window's blank page then goes right
    // after the open page.
    virtual bool controlHeld() const
    {
        return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    }
    // Saves the current page to its page file when it has unsaved changes (saveCurrent).
    virtual void saveCurrent() {}
    // A new page window for a new page of the album at the index (-1: after the last page), which
    // becomes the current page: a blank page when templatePath is empty, else the page read from
    // the template file in template mode (m_blIsNew, setDocName:, the document controller's
    // newDocument). The new page, or null.
    virtual QUBDocument* openNewPage(const QString& templatePath, int index)
    {
        (void)templatePath, (void)index;
        return nullptr;
    }
    // closeDocWhenVirtualMemoryIsLow.
    virtual void closeDocWhenVirtualMemoryIsLow() {}
    // The toolbar's two-page view is on (viewmodeselected), and leaving it (switchOfDualPageMode).
    virtual bool dualPageView() const { return false; }
    virtual void switchOfDualPageMode() {}
    // The new-album command (newDocument:).
    virtual void newAlbum() {}
    // The storyboard shows the page of the index as the current one (refreshStoryBoard, then a red
    // border of size 3) and the current page window becomes the key window.
    virtual void showCurrentPage(int index) { (void)index; }
    // The gallery lists mark the files the album uses (refreshRedIndicatorsCtrl).
    virtual void refreshRedIndicatorsCtrl() {}
    // The open-album dialog in its import mode (CDlgOpenAlbum run with m_blImportPages set):
    // whether it is there, and running it modally; it imports the chosen pages into the open album
    // and leaves m_blImportPages lowered.
    virtual bool hasImportPagesDialog() const { return false; }
    virtual void runImportPagesDialog() {}

    // ---- Controller fields ----
    // strCopyFileName and strPasteFileName: the clipboard of template files.
    virtual QString copyFileName() const { return m_copy; }
    virtual void setCopyFileName(const QString& path) { m_copy = path; }
    virtual void setPasteFileName(const QString& path) { (void)path; }
    // m_bIsTemplateVisible: the small panel is to be shown.
    virtual bool isPanelVisible() const { return true; }
    // m_bIsBigTemplateVisible and m_bIsTemplateVisible: the big window (true) or the small one
    // is the form in use.
    virtual void setWindowInUse(bool big) { (void)big; }
    // m_iTmpGallery: 1 while the big template window is in use.
    virtual void setTemplateGalleryMode(int mode) { (void)mode; }
    virtual void reArrangeWindows() {}

private:
    // The null object keeps the values for the run only.
    struct Values {
        QVariant lastSel(const QString& key) const { return find(lastSelInfo, key); }
        QVariant pref(const QString& key) const { return find(prefs, key); }
        void setLastSel(const QString& key, int value) { lastSelInfo[key] = value; }
        void setPref(const QString& key, const QVariant& value) { prefs[key] = value; }
        static QVariant find(const std::map<QString, QVariant>& map, const QString& key)
        {
            const auto found = map.find(key);
            return found == map.end() ? QVariant() : found->second;
        }
        std::map<QString, QVariant> lastSelInfo;
        std::map<QString, QVariant> prefs;
    };
    Values m_values;
    QString m_copy;
};

// The template-name dialog (QUBSaveTemplateController): a title, run modally, the typed name.
// The null object is a dialog that is always cancelled.
class ITemplateNameDialog {
public:
    virtual ~ITemplateNameDialog() = default;
    // True for OK; name then holds the typed name.
    virtual bool runModal(const QString& title, QString* name)
    {
        (void)title, (void)name;
        return false;
    }
};

// The big template window and its controller (QUBBigTemplateController). The null object has no
// window (the panel then keeps its big-window switch disabled) and keeps the mode and file name it
// is handed.
class IBigTemplate {
public:
    virtual ~IBigTemplate() = default;
    virtual QWidget* window() { return nullptr; }
    virtual void setMode(int mode) { m_mode = mode; }
    virtual int mode() const { return m_mode; }
    virtual void setFileName(const QString& path) { m_fileName = path; }
    virtual QString fileName() const { return m_fileName; }
    virtual void fillFolderData() {}
    virtual bool hasSelectedItem() const { return false; }
    virtual int firstSelectedItem() const { return -1; }
    virtual void selectItem(int index) { (void)index; }
    virtual int itemCount() const { return 0; }
    // The big window's button actions forwarded unchanged (onBlankPgClk, ... by name).
    virtual void perform(const QString& action) { (void)action; }
    // The open page changed (opened, closed, filled): the window's buttons follow it.
    virtual void updateCommandButtons() {}
    virtual void setFlipButtonEnabled(bool enabled) { (void)enabled; }
    virtual void enableControls(bool enabled) { (void)enabled; }
    // The drag came from the window's list.
    virtual bool isDragSource(const QObject* source) const
    {
        (void)source;
        return false;
    }
    // The list item at the index gets the grey border of a template no page uses.
    virtual void setItemGreyBorder(int index) { (void)index; }
    // The last page closed: every button that needs a page goes off.
    virtual void documentClosed() {}

private:
    int m_mode = 1;
    QString m_fileName;
};
