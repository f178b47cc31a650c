// What the template panel asks of the parts around it, as small interfaces with null objects:
// the application controller and its settings (ITemplateHost), the template-name dialog
// (ITemplateNameDialog) and the big template window (IBigTemplate). The designer installs the
// real ones; tests install fakes. GUI thread only.
#pragma once

#include "gallery/TemplateBackground.h"

#include <QString>
#include <QStringList>
#include <QVariant>

#include <map>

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

private:
    int m_mode = 1;
    QString m_fileName;
};
