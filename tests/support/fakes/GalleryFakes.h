// One stand-in for each host and child part the gallery floor declares (gallery/GalleryServices.h,
// StoryBoardServices.h, TemplateServices.h): the controller as the gallery, the storyboard and the
// template panel ask it, the gallery's child panels and its big window. Each answers from public
// fields and records what it was told; where tests differ, a small function says how.
#pragma once

#include "gallery/GalleryServices.h"
#include "gallery/StoryBoardServices.h"
#include "gallery/TemplateServices.h"

#include "QUBArchiving/CAlbumManager.h"

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QList>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <functional>
#include <map>
#include <memory>
#include <optional>
#include <utility>
#include <vector>

namespace jorv::test {

// The controller as the gallery asks it: category groups, the last selected categories, the
// panel flags, the modes and the effects box as fields; the settings written, the pages opened and
// the dual-page pairs recorded.
class FakeGalleryHost : public IGalleryHost {
public:
    bool hasCategoryGroup(int group) const override { return lastSelected.contains(group); }
    std::vector<gallery::Category> categories(int group) const override
    {
        const auto found = groups.find(group);
        return found == groups.end() ? std::vector<gallery::Category>{} : found->second;
    }
    int lastSelectedCategory(int group) const override
    {
        const auto found = lastSelected.find(group);
        return found == lastSelected.end() ? -1 : found->second;
    }
    void rememberCategory(int, int, const QString&) override {}
    void writeAppSettings() override { ++settingsWritten; }
    int galleryMode() const override { return mode; }
    void setGalleryMode(int value) override { mode = value; }
    void setPanelFlag(pageview::DesignerPanel panel, bool visible) override
    {
        flags[panel] = visible;
    }
    bool panelFlag(pageview::DesignerPanel panel) const override
    {
        const auto found = flags.find(panel);
        return found != flags.end() && found->second;
    }
    int viewMode() const override { return view; }
    void setViewMode(int value) override { view = value; }
    int templateGalleryMode() const override { return 0; }
    void setShapeFlags(bool shape, bool arrow) override
    {
        flagShape = shape;
        flagArrow = arrow;
    }
    void setCurrentAlbIdx(int index) override { currentIndex = index; }
    void openPageFile(const QString& path) override { opened.push_back(path); }
    void arrangeWindowsAsDualPage(int left, int right) override { pairs.emplace_back(left, right); }
    void switchOfDualPageMode() override {}
    void setPageWindowsInMenu(bool listed) override { windowsListed = listed; }
    bool isEffectsBoxVisible() const override { return effectsVisible; }
    void showEffectsBox(bool visible) override { effectsVisible = visible; }
    void enableEffectsChildWindows(bool enabled) override { effectsEnabled = enabled; }
    void showStoryBoard() override {}
    void showTemplatePanel() override {}
    void orderOutPanel(pageview::DesignerPanel) override {}

    std::map<int, int> lastSelected;
    // The categories of each content group.
    std::map<int, std::vector<gallery::Category>> groups;
    int settingsWritten = 0;
    int mode = 0;
    int view = 0;
    std::map<pageview::DesignerPanel, bool> flags;
    bool flagShape = true;
    bool flagArrow = false;
    int currentIndex = -1;
    std::vector<QString> opened;
    std::vector<std::pair<int, int>> pairs;
    bool windowsListed = true;
    bool effectsVisible = false;
    bool effectsEnabled = true;
};

// A child panel: what it was shown and told.
class FakeChildPanel : public IGalleryChildPanel {
public:
    QWidget* widget() override { return nullptr; }
    void setValue(CPaintObj* object) override { values.push_back(object); }
    void setInitialValues() override { ++initialValues; }
    void setControls(bool enabled) override { controls = enabled; }
    void enableControls(bool enabled) override { controlsEnabled = enabled; }
    void fillColorForShape(bool enabled) override { fillColour = enabled; }
    int toolButtonState(const QString&) const override { return 0; }
    void uncheckAllTools() override {}
    void setToolButtonOn(int) override {}
    void setArrowButtonOn() override {}
    void disableTextButtons() override { ++textButtonsDisabled; }
    void clearText() override { ++cleared; }
    void focusTextEntry() override { ++focused; }

    std::vector<CPaintObj*> values;
    int initialValues = 0;
    std::optional<bool> controls;
    bool controlsEnabled = true;
    std::optional<bool> fillColour;
    int focused = 0;
    int cleared = 0;
    int textButtonsDisabled = 0;
};

// The big gallery window: its chosen list, the items selected in it and the actions forwarded.
class FakeBigGallery : public IBigGallery {
public:
    QWidget* window() override { return nullptr; }
    void initializeDialog() override { ++initialized; }
    void enableControls(bool enabled) override { controlsEnabled = enabled; }
    void setValue(CPaintObj*) override {}
    void deselect() override {}
    void setSelectedCategory(int) override {}
    void set_nThumbMode(int) override {}
    void setThumbnailBoxVisible(bool) override {}
    std::vector<int> chosenItems() const override { return chosen; }
    void selectItem(int index) override { chosen.push_back(index); }
    QStringList itemPaths() const override { return {}; }
    QString selectedCategory() const override { return {}; }
    void perform(const QString& action) override { actions.push_back(action); }

    std::vector<int> chosen;
    int initialized = 0;
    bool controlsEnabled = true;
    std::vector<QString> actions;
};

// The controller as the storyboard asks it: its own album (albumData) or one the test keeps
// (keptAlbum), one current page or none, the page index and the modifier keys the test holds;
// the saves, the pages opened and what the gallery, the template panel and the rulers were told
// recorded. onPhotoFromThumb sees the drop flag where a test passes it on.
class FakeStoryBoardHost : public IStoryBoardHost {
public:
    CAlbumManager* album() const override { return albumData ? albumData.get() : keptAlbum; }
    int currentAlbIdx() const override { return albumIndex; }
    void setCurrentAlbIdx(int index) override { albumIndex = index; }
    QString pageExtension() const override { return QStringLiteral(".xpg"); }
    Qt::KeyboardModifiers keyboardModifiers() const override { return modifiers; }
    IPageDocument* currentDocument() const override { return current; }
    void saveCurrentPage() override { ++saves; }
    void openPageFile(int index, const QString& path) override
    {
        opened << index;
        openedPaths << path;
    }
    void bringPageForward(IPageDocument&) override {}
    void focusCurrentPage() override {}
    void activateCurrentPage() override {}
    void redrawTopOfPage(IPageDocument&, double) override {}
    bool pageHasContent(IPageDocument&) const override { return false; }
    bool isTemplatePage(IPageDocument&) const override { return false; }
    void setPhotoFromThumb(bool fromThumb) override
    {
        photoFlags.push_back(fromThumb);
        if (onPhotoFromThumb)
            onPhotoFromThumb(fromThumb);
    }
    void dropFilesOfObject(CPaintObj&) override {}
    void refreshStoryBoard() override {}
    void refreshRedIndicatorsCtrlForTemplate() override {}
    void leaveObject() override {}
    bool dualPageModeChosen() const override { return false; }
    void switchOnToDualPageMode() override {}
    void switchOfDualPageMode() override {}
    void displayPageNo(int pageNo, IPageDocument*, const QString& toolTip) override
    {
        pageNumbers << pageNo;
        toolTips << toolTip;
    }
    void gotoPage(int index) override { shown << index; }
    void setPageButtonsEnabled(bool enabled) override { pageButtons.push_back(enabled); }
    void setFlipButtonEnabled(bool) override {}
    void choosePositionBoth() override {}
    void setPositionBtnState(bool spread) override { positions.push_back(spread); }
    void resetQualityIndicator() override {}
    void setRulersFromCentre(bool fromCentre) override { rulers.push_back(fromCentre); }

    std::unique_ptr<CAlbumManager> albumData;
    CAlbumManager* keptAlbum = nullptr;
    int albumIndex = 0;
    Qt::KeyboardModifiers modifiers;
    IPageDocument* current = nullptr;
    int saves = 0;
    QList<int> opened;
    QStringList openedPaths;
    std::vector<bool> photoFlags;
    std::function<void(bool)> onPhotoFromThumb;
    QList<int> pageNumbers;
    QStringList toolTips;
    QList<int> shown;
    std::vector<bool> pageButtons;
    std::vector<bool> positions;
    std::vector<bool> rulers;
};

// The controller and its settings as the template panel asks them, over the collection folders
// "Templates" and "Favourites" of a folder (favourites none where the test gives no such folder;
// makesFolders off leaves the writable folder as it is). The settings dictionaries, the page, the
// album, the keys and the copied file are fields; what the panel asked is recorded. Where a test
// works on real page windows, the functions say what the page and the album page index are and
// make the new pages (a new page is otherwise none).
class FakeTemplateHost : public ITemplateHost {
public:
    enum class Favourites { Folder, None };

    explicit FakeTemplateHost(const QString& root, Favourites withFavourites = Favourites::Folder)
        : templates(root + QStringLiteral("/Templates"))
        , favourites(withFavourites == Favourites::Folder ? root + QStringLiteral("/Favourites")
                                                          : QString())
    {
    }

    QStringList collectionFolders(int mode) const override
    {
        const QString folder = mode == 1 ? templates : favourites;
        return folder.isEmpty() ? QStringList{} : QStringList{folder};
    }
    QString writableCollectionFolder(int mode) override
    {
        const QString folder = mode == 1 ? templates : favourites;
        if (makesFolders && !folder.isEmpty())
            QDir().mkpath(folder);
        return folder;
    }
    QVariant getLastSelInfo(const QString& key) const override { return lastSel.value(key); }
    void setLastSelInfo(const QString& key, int value) override { lastSel[key] = value; }
    QVariant getPrefrenceInfo(const QString& key) const override { return prefs.value(key); }
    void setPrefrenceInfo(const QString& key, const QVariant& value) override
    {
        prefs[key] = value;
    }
    bool pageOpen() const override { return pageIsOpen ? pageIsOpen() : open; }
    bool pageHasContent() const override { return content; }
    bool isPanoramic() const override { return albumIsPanoramic ? albumIsPanoramic() : panoramic; }
    void setIsRightPos(bool right) override
    {
        rightPos.push_back(right);
        if (onRightPos)
            onRightPos(right);
    }
    void activatePageView(bool activate) override { activations.push_back(activate); }
    bool runFillDialog(const QString& title, gallery::background::FillOffer& offer) override
    {
        fillTitles << title;
        offers.push_back(offer);
        return fillAnswer && fillAnswer(offer.data);
    }
    void flipComposition() override { ++flips; }
    bool saveTemplate(const QString& path) override
    {
        saved << path;
        QFile file(path);
        if (!file.open(QIODevice::WriteOnly))
            return false;
        file.write(pageBytes);
        return true;
    }
    bool albumOpen() const override { return albumIsOpen; }
    QString albumFormat() const override { return formatOfAlbumCode(albumCode); }
    QString formatOfAlbumCode(const QString& code) const override
    {
        return formats.value(code).toString();
    }
    int currentAlbIdx() const override { return pageIndex ? pageIndex() : -1; }
    void setCurrentAlbIdx(int index) override
    {
        if (onPageIndex)
            onPageIndex(index);
    }
    void setTemplateMode(bool on) override
    {
        if (onTemplateMode)
            onTemplateMode(on);
    }
    void setMATOpen(bool isOpen) override { matOpen.push_back(isOpen); }
    bool shiftHeld() const override { return shift; }
    bool controlHeld() const override { return control; }
    void saveCurrent() override { ++saves; }
    QUBDocument* openNewPage(const QString& templatePath, int index) override
    {
        newPages << templatePath;
        return makePage ? makePage(templatePath, index) : nullptr;
    }
    void closeDocWhenVirtualMemoryIsLow() override {}
    bool dualPageView() const override { return false; }
    void switchOfDualPageMode() override {}
    void newAlbum() override { ++newAlbums; }
    void showCurrentPage(int) override {}
    void refreshRedIndicatorsCtrl() override {}
    bool hasImportPagesDialog() const override { return importDialog; }
    void runImportPagesDialog() override { ++imports; }
    QString copyFileName() const override { return copied; }
    void setCopyFileName(const QString& path) override { copied = path; }
    void setPasteFileName(const QString& path) override { pasted = path; }
    bool isPanelVisible() const override { return true; }
    void setWindowInUse(bool) override {}
    void setTemplateGalleryMode(int) override {}
    void reArrangeWindows() override {}

    QString templates;
    QString favourites;
    bool makesFolders = true;
    QVariantMap lastSel;
    QVariantMap prefs;
    bool open = true;
    std::function<bool()> pageIsOpen;
    bool content = false;
    bool panoramic = false;
    std::function<bool()> albumIsPanoramic;
    std::vector<bool> rightPos;
    std::function<void(bool)> onRightPos;
    std::vector<bool> activations;
    QStringList fillTitles;
    std::vector<gallery::background::FillOffer> offers;
    // The fill dialog's answer: true for Apply, after setting the record.
    std::function<bool(ClrPicker&)> fillAnswer;
    int flips = 0;
    QStringList saved;
    QByteArray pageBytes = "saved page";
    bool albumIsOpen = true;
    // The open album's code, and the album configuration's format of each code.
    QString albumCode;
    QVariantMap formats;
    std::function<int()> pageIndex;
    std::function<void(int)> onPageIndex;
    std::function<void(bool)> onTemplateMode;
    std::vector<bool> matOpen;
    bool shift = false;
    bool control = false;
    int saves = 0;
    QStringList newPages;
    std::function<QUBDocument*(const QString&, int)> makePage;
    int newAlbums = 0;
    bool importDialog = false;
    int imports = 0;
    QString copied;
    QString pasted;
};

// The big template window: the window the test gives, the mode and file name it is handed kept,
// no list.
class FakeBigTemplate : public IBigTemplate {
public:
    QWidget* window() override { return shownWindow; }
    void setMode(int value) override { mode_ = value; }
    int mode() const override { return mode_; }
    void setFileName(const QString& path) override { fileName_ = path; }
    QString fileName() const override { return fileName_; }
    void fillFolderData() override {}
    bool hasSelectedItem() const override { return false; }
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

    QWidget* shownWindow = nullptr;
    int mode_ = 1;
    QString fileName_;
};

} // namespace jorv::test
