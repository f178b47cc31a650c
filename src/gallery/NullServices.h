// The null objects of the services the gallery, the storyboard and the template panel declare
// (GalleryServices.h, StoryBoardServices.h, TemplateServices.h): the designer without a
// controller, child panels, big windows or template-name dialog. Nothing is stored beyond the
// run, nothing is shown, no album or page is open. The panels start with them where they are
// given none.
#pragma once

#include "gallery/GalleryServices.h"
#include "gallery/StoryBoardServices.h"
#include "gallery/TemplateServices.h"

#include <QGuiApplication>

#include <map>

// No category groups or settings; the gallery and view modes kept for the run.
class NullGalleryHost final : public IGalleryHost {
public:
    // Agrees with the empty list of categories() and the index -1 of lastSelectedCategory(), so
    // whichever of the three a caller asks, it learns that there is nothing to pick.
    bool hasCategoryGroup(int) const override { return false; }
    std::vector<gallery::Category> categories(int) const override { return {}; }
    // -1 is no valid index: a caller has to test for it before using the result on a category
    // list.
    int lastSelectedCategory(int) const override { return -1; }
    void rememberCategory(int, int, const QString&) override {}
    void writeAppSettings() override {}
    int galleryMode() const override { return m_galleryMode; }
    // The mode is stored without a range check: after setGalleryMode(3), galleryMode() gives 3,
    // and a value outside 0 to 4 would come back just the same.
    void setGalleryMode(int mode) override { m_galleryMode = mode; }
    // The flag is dropped, so panelFlag() stays false even straight after setPanelFlag(panel,
    // true).
    void setPanelFlag(pageview::DesignerPanel, bool) override {}
    bool panelFlag(pageview::DesignerPanel) const override { return false; }
    int viewMode() const override { return m_viewMode; }
    // Setting 1 changes only what viewMode() answers; no big window appears, since the show and
    // order-out calls of this class do nothing.
    void setViewMode(int mode) override { m_viewMode = mode; }
    int templateGalleryMode() const override { return 0; }
    void setShapeFlags(bool, bool) override {}
    void setCurrentAlbIdx(int) override {}
    void openPageFile(const QString&) override {}
    void arrangeWindowsAsDualPage(int, int) override {}
    void switchOfDualPageMode() override {}
    void setPageWindowsInMenu(bool) override {}
    bool isEffectsBoxVisible() const override { return false; }
    void showEffectsBox(bool) override {}
    void enableEffectsChildWindows(bool) override {}
    void showStoryBoard() override {}
    void showTemplatePanel() override {}
    void orderOutPanel(pageview::DesignerPanel) override {}

private:
    int m_galleryMode = 0;
    // Starts at 0, the small gallery, which needs no big window.
    int m_viewMode = 0;
};

// A child panel with no view that changes nothing.
class NullGalleryChildPanel final : public IGalleryChildPanel {
public:
    // Null is the interface's answer for a panel without a view, so there is nothing to place in
    // the gallery's box and nothing for the box to own.
    QWidget* widget() override { return nullptr; }
    void setValue(CPaintObj*) override {}
    void setInitialValues() override {}
    void setControls(bool) override {}
    void enableControls(bool) override {}
    void fillColorForShape(bool) override {}
    // Gives 0 for every outlet name, even after setToolButtonOn() or setArrowButtonOn(), because
    // neither keeps a state.
    int toolButtonState(const QString&) const override { return 0; }
    void uncheckAllTools() override {}
    void setToolButtonOn(int) override {}
    void setArrowButtonOn() override {}
    void disableTextButtons() override {}
    void clearText() override {}
    void focusTextEntry() override {}
};

// No big gallery window and no list.
class NullBigGallery final : public IBigGallery {
public:
    QWidget* window() override { return nullptr; }
    void initializeDialog() override {}
    void enableControls(bool) override {}
    void setValue(CPaintObj*) override {}
    void deselect() override {}
    void setSelectedCategory(int) override {}
    void set_nThumbMode(int) override {}
    void setThumbnailBoxVisible(bool) override {}
    // Stays empty after selectItem() too, so code that loops over the chosen items does nothing,
    // and code that wants the first one must test for empty.
    std::vector<int> chosenItems() const override { return {}; }
    void selectItem(int) override {}
    QStringList itemPaths() const override { return {}; }
    QString selectedCategory() const override { return {}; }
    void perform(const QString&) override {}
};

// No album, no page open, nothing shown; the page index kept for the run, page files of ".xpg",
// the keys held as the keyboard says.
class NullStoryBoardHost final : public IStoryBoardHost {
public:
    // Null stands for no album; callers must test it before use, whatever currentAlbIdx() says.
    CAlbumManager* album() const override { return nullptr; }
    int currentAlbIdx() const override { return m_currentAlbIdx; }
    // With no album there is no page count to check against, so any index is kept as given: after
    // setCurrentAlbIdx(5), currentAlbIdx() gives 5.
    void setCurrentAlbIdx(int index) override { m_currentAlbIdx = index; }
    // The dot is part of the extension, so a base name "page1" is joined to it directly, giving
    // "page1.xpg".
    QString pageExtension() const override { return QStringLiteral(".xpg"); }
    Qt::KeyboardModifiers keyboardModifiers() const override
    {
        // Asks the window system for the keys held at this moment. keyboardModifiers(), which the
        // template host below uses, gives the state as of the last event received, so the two can
        // differ for a short while.
        return QGuiApplication::queryKeyboardModifiers();
    }
    IPageDocument* currentDocument() const override { return nullptr; }
    void saveCurrentPage() override {}
    void openPageFile(int, const QString&) override {}
    void bringPageForward(IPageDocument&) override {}
    void focusCurrentPage() override {}
    void activateCurrentPage() override {}
    void redrawTopOfPage(IPageDocument&, double) override {}
    bool pageHasContent(IPageDocument&) const override { return false; }
    bool isTemplatePage(IPageDocument&) const override { return false; }
    void setPhotoFromThumb(bool) override {}
    void dropFilesOfObject(CPaintObj&) override {}
    void refreshStoryBoard() override {}
    void refreshRedIndicatorsCtrlForTemplate() override {}
    void leaveObject() override {}
    bool dualPageModeChosen() const override { return false; }
    void switchOnToDualPageMode() override {}
    void switchOfDualPageMode() override {}
    void displayPageNo(int, IPageDocument*, const QString&) override {}
    void gotoPage(int) override {}
    void setPageButtonsEnabled(bool) override {}
    void setFlipButtonEnabled(bool) override {}
    void choosePositionBoth() override {}
    void setPositionBtnState(bool) override {}
    void resetQualityIndicator() override {}
    void setRulersFromCentre(bool) override {}

private:
    int m_currentAlbIdx = 0;
};

// No collection folders, no page open, no album; the settings dictionaries and the copied file
// kept for the run only, the keys held as the current event says.
class NullTemplateHost final : public ITemplateHost {
public:
    QStringList collectionFolders(int) const override { return {}; }
    QString writableCollectionFolder(int) override { return {}; }
    // A key that was never set gives an invalid QVariant, whose toInt() is 0 with ok false;
    // callers that must tell this from a stored 0 have to check.
    QVariant getLastSelInfo(const QString& key) const override { return find(m_lastSelInfo, key); }
    void setLastSelInfo(const QString& key, int value) override { m_lastSelInfo[key] = value; }
    QVariant getPrefrenceInfo(const QString& key) const override { return find(m_prefs, key); }
    void setPrefrenceInfo(const QString& key, const QVariant& value) override
    {
        // Replaces an earlier value of the key. This map is separate from the last-selection one,
        // so the same key set through setLastSelInfo() is left untouched.
        m_prefs[key] = value;
    }
    bool pageOpen() const override { return false; }
    bool pageHasContent() const override { return false; }
    bool isPanoramic() const override { return false; }
    void setIsRightPos(bool) override {}
    void activatePageView(bool) override {}
    // Returns false without running a dialog, and the offer stays as the caller passed it.
    bool runFillDialog(const QString&, gallery::background::FillOffer&) override { return false; }
    void flipComposition() override {}
    bool saveTemplate(const QString&) override { return false; }
    bool albumOpen() const override { return false; }
    QString albumFormat() const override { return {}; }
    QString formatOfAlbumCode(const QString&) const override { return {}; }
    // Fixed at -1, because setCurrentAlbIdx() drops its index here; the storyboard host above
    // keeps the one it is given.
    int currentAlbIdx() const override { return -1; }
    void setCurrentAlbIdx(int) override {}
    void setTemplateMode(bool) override {}
    void setMATOpen(bool) override {}
    bool shiftHeld() const override
    {
        // Tests the one flag, so Shift held together with other modifiers still counts.
        return QGuiApplication::keyboardModifiers().testFlag(Qt::ShiftModifier);
    }
    bool controlHeld() const override
    {
        // On macOS Qt reports the Command key as ControlModifier by default, so there this answers
        // for Command, not Control.
        return QGuiApplication::keyboardModifiers().testFlag(Qt::ControlModifier);
    }
    void saveCurrent() override {}
    // Null means that no page was opened; a caller must test it before working on the document.
    QUBDocument* openNewPage(const QString&, int) override { return nullptr; }
    void closeDocWhenVirtualMemoryIsLow() override {}
    bool dualPageView() const override { return false; }
    void switchOfDualPageMode() override {}
    void newAlbum() override {}
    void showCurrentPage(int) override {}
    void refreshRedIndicatorsCtrl() override {}
    bool hasImportPagesDialog() const override { return false; }
    void runImportPagesDialog() override {}
    QString copyFileName() const override { return m_copy; }
    // Only the path is kept, and no file is read or copied: what is set here is what
    // copyFileName() returns until the next call. The paste name is not kept.
    void setCopyFileName(const QString& path) override { m_copy = path; }
    void setPasteFileName(const QString&) override {}
    // The one fixed yes among this class's yes/no answers: the panel counts as visible although no
    // page or album is open.
    bool isPanelVisible() const override { return true; }
    void setWindowInUse(bool) override {}
    void setTemplateGalleryMode(int) override {}
    void reArrangeWindows() override {}

private:
    // Looks the key up with find() rather than operator[], which would insert an empty entry for
    // an unknown key and cannot be used on the const maps of the getters.
    static QVariant find(const std::map<QString, QVariant>& map, const QString& key)
    {
        const auto found = map.find(key);
        return found == map.end() ? QVariant() : found->second;
    }

    std::map<QString, QVariant> m_lastSelInfo;
    std::map<QString, QVariant> m_prefs;
    QString m_copy;
};

// A template-name dialog that is always cancelled.
class NullTemplateNameDialog final : public ITemplateNameDialog {
public:
    // Returns before anything is written through the pointer, so the caller's string keeps its old
    // value and must not be taken for a new name.
    bool runModal(const QString&, QString*) override { return false; }
};

// No big template window (the panel then keeps its big-window switch disabled); the mode and file
// name it is handed are kept.
class NullBigTemplate final : public IBigTemplate {
public:
    QWidget* window() override { return nullptr; }
    // Keeps the mode as given, without a check, and switches nothing: after setMode(2), mode()
    // gives 2 while window() is still null.
    void setMode(int mode) override { m_mode = mode; }
    int mode() const override { return m_mode; }
    void setFileName(const QString& path) override { m_fileName = path; }
    QString fileName() const override { return m_fileName; }
    void fillFolderData() override {}
    bool hasSelectedItem() const override { return false; }
    // -1 matches the item count of 0 and hasSelectedItem() being false; selectItem() does not
    // change any of the three.
    int firstSelectedItem() const override { return -1; }
    void selectItem(int) override {}
    int itemCount() const override { return 0; }
    void perform(const QString&) override {}
    void updateCommandButtons() override {}
    void setFlipButtonEnabled(bool) override {}
    void enableControls(bool) override {}
    bool isDragSource(const QObject*) const override { return false; }
    void setItemGreyBorder(int) override {}
    void documentClosed() override {}

private:
    // Starts at 1, not 0, so mode() gives 1 until setMode() is first called.
    int m_mode = 1;
    QString m_fileName;
};
