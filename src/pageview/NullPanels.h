// The null objects of the services the page view declares: what the designer does while a
// floating panel, the photo commands' host or the page view's host is absent. The controller
// starts with the panels' ones, stand-ins and test fakes derive from those to override a few
// members, and a real panel implements its interface (pageview/PageViewServices.h) in full.
#pragma once

#include "pageview/PageViewServices.h"

#include "platform/Strings.h"

#include <QString>
#include <QStringList>

#include <vector>

// Answers as a gallery that is not there: questions give false, 0 or an empty value, and commands
// drop their arguments. Nothing is stored, so a setter does not change what its getter returns;
// after setButtonState(name, 1), buttonState(name) is still 0. A derived class that needs such a
// pair to agree has to override both sides.
class NullGalleryPanel : public IGalleryPanel {
public:
    // Independent of the answers below: a derived class that returns true here still reports no
    // big gallery, no items and disabled buttons until it overrides those too.
    bool exists() const override { return false; }
    bool bigGalleryExists() const override { return false; }
    void pressButton(const QString&) override {}
    int buttonState(const QString&) const override { return 0; }
    void setButtonState(const QString&, int) override {}
    bool buttonEnabled(const QString&) const override { return false; }
    void setButtonEnabled(const QString&, bool) override {}
    // Empty for either value of the flag, in step with listItems, so a loop over the items runs
    // zero times and even index 0 is out of range.
    QStringList itemPaths(bool) const override { return {}; }
    std::vector<int> listItems(bool) const override { return {}; }
    void setItemBorder(bool, int, int, int, int, int) override {}
    void refreshItem(bool, int) override {}
    QString selectedCategory(bool) const override { return {}; }
    void setFolder(bool, const QString&) override {}
    bool categoryThumbModeIsOne() const override { return false; }
    void btnPhotoClk() override {}
    void buttonsStateReset() override {}
    void showColorBox() override {}
    void setPageDisplay(const QString&, const QString&) override {}
    void createThumbListCtrls() override {}
    void show() override {}
    void windowDidLoad1() override {}
    void writeIndexFiles() override {}
    int shapesButtonState(const QString&) const override { return 0; }
    // The pointer is neither kept nor followed, so null is accepted and the object's lifetime does
    // not matter here.
    void setColorBalanceObject(CPaintObj*) override {}
    int viewMode() const override { return 0; }
    int templateGalleryMode() const override { return 0; }
    // The event is left as it came, neither accepted nor ignored, so its accepted flag keeps the
    // value the caller gave it.
    void performKeyEquivalent(QKeyEvent&) override {}
    void setLastSelObj(bool) override {}
    void setDropWindow(QUBDrawView*) override {}
    void displayPageNo(int, const IPageDocument*) override {}
    void setRemoveTextureEnabled(bool) override {}
    void setRemoveMaskEnabled(bool) override {}
    void setRemoveBorderEnabled(bool) override {}
    void uncheckAllTools() override {}
    void setToolButtonOn(int) override {}
    void showShapesBox() override {}
    void restoreAfterCrop() override {}
    bool shapesButtonOn() const override { return false; }
    void setArrowButtonOn() override {}
    void setCropButtonState(bool, bool) override {}
    void clickCropButton() override {}
    void setBigGalleryControlsEnabled(bool) override {}
    void setBigGalleryAndLassoButtonsEnabled(bool) override {}
    void setShown(bool) override {}
    // The index is not looked at, so a negative or too large one gives the same empty path as 0.
    QString listItemPath(bool, int) const override { return {}; }
    void selectListItem(bool, int) override {}
    void pressAddButton() override {}
    void setTextDialogValue(CPaintObj&) override {}
    void onShowBigGallery() override {}
    void onShowSmallGallery() override {}
    void categorySelectionChanged() override {}
    void setPgIndex(int) override {}
};

// Answers as a template panel that is not there. Two members are not fixed: restoreAfterCrop goes
// through setPanelEnabled and offersCommand through exists, so overriding the called member in a
// derived class changes the behaviour of the calling one as well.
class NullTemplatePanel : public IDesignerTemplatePanel {
public:
    // Stays 0 after onPagePositionClk and resetPagePosition, since neither records a position.
    int getPagePosition() const override { return 0; }
    void showQualityIndicator(int) override {}
    bool exists() const override { return false; }
    void perform(const QString&) override {}
    bool hasSelectedItem(bool) const override { return false; }
    int mode(bool) const override { return 0; }
    // Zero for either value of the flag, which fits hasSelectedItem: a list without items has no
    // selection.
    int itemCount(bool) const override { return 0; }
    void setItemGreyBorder(bool, int) override {}
    void createThumbListCtrls() override {}
    void show() override {}
    void writeIndexFiles() override {}
    void setDropWindow(QUBDrawView*) override {}
    void setPanelEnabled(bool) override {}
    // The call is virtual, so a derived class that overrides only setPanelEnabled also sees the
    // panel enabled again after a crop.
    void restoreAfterCrop() override { setPanelEnabled(true); }
    bool isPagePositionButtonEnabled(int) const override { return false; }
    void onPagePositionClk(int) override {}
    // The source is not looked at, so the answer is false for null too, and no drag is taken for
    // one that began in this panel.
    bool isDragSource(const QObject*) const override { return false; }
    void setFlipButtonEnabled(bool) override {}
    void setPositionBtnEnabled() override {}
    void onShowBigTemplate() override {}
    void onShowSmallTemplate() override {}
    // Every command of a panel that exists (a stand-in that says it does).
    bool offersCommand(const QString&) const override { return exists(); }
    void documentClosed(bool) override {}
    void resetPagePosition() override {}
};

// Answers as a storyboard without pages or favourites. The counts are constants, not the size of a
// list, so the clear, append and select commands leave them at 0.
class NullStoryboardPanel : public IStoryboardPanel {
public:
    bool exists() const override { return false; }
    void createLists() override {}
    void show() override {}
    void clearPages() override {}
    void clearFavourites() override {}
    int pageCount() const override { return 0; }
    void setPageGreyBorder(int) override {}
    void selectPage(int) override {}
    void deselectAll() override {}
    int favouriteCount() const override { return 0; }
    // The path is dropped: after one append, favouriteCount is still 0 and favouritePhotoPath(0)
    // is still empty.
    void appendFavourite(const QString&) override {}
    void refreshFavourites() override {}
    void setFavouritesBorder(bool) override {}
    void performKeyEquivalent(QKeyEvent&) override {}
    void setDropWindow(QUBDrawView*) override {}
    void markPageThumbnail(int) override {}
    void setPanelEnabled(bool) override {}
    void showAlbumPages() override {}
    // A caller that holds this object still has to test the list for null before using it.
    IThumbListCtrl* albumPagesList() override { return nullptr; }
    QString favouritePhotoPath(int) const override { return {}; }
    bool isAlbumPagesDragSource(const QObject*) const override { return false; }
    bool isFavouritesDragSource(const QObject*) const override { return false; }
};

// The toolbar's null object: without the toolbar nothing is saved and no switch is on.
class NullToolbar : public IDesignerToolbar {
public:
    void setLockUnlockState(int) override {}
    // The one question here not answered with false or 0. True comes back although nothing was
    // written, so the result alone does not show that a save took place.
    bool onSaveBtnClk() override { return true; }
    void show() override {}
    void deselect() override {}
    void leaveObject() override {}
    void clearViewModeSelection() override {}
    void perform(const QString&) override {}
    // Stays 0 whatever setLockState or setLockUnlockState was given.
    int lockState() const override { return 0; }
    void setLockState(int) override {}
    void setPasteEnabled(bool) override {}
    void clickActualSize() override {}
    void clickZoomIn() override {}
    void setCutEnabled(bool) override {}
    void setCopyEnabled(bool) override {}
    void addObservers() override {}
    void removeObservers() override {}
    void placeEffectsBoxUnderStoryboard() override {}
    void clickEditPhotoReset() override {}
    void setLockUnlockEnabled(bool) override {}
    bool viewModeSelected() const override { return false; }
    void enableControls(bool) override {}
    void setFullScreenButtonState(bool) override {}
    void setFullScreenButtonsEnabled(bool) override {}
    void setShowHidePanelButtonsEnabled(bool) override {}
    void setButtonEnabled(const QString&, bool) override {}
    void setButtonState(const QString&, int) override {}
};

// Without the controller's photo side: gallery mode 0, the flags and the marks not kept.
class NullPhotoCommandHost final : public IPhotoCommandHost {
public:
    int galleryMode() const override { return 0; }
    void setCropApplied(bool) override {}
    void setChangeModeForFlip(bool) override {}
    void refreshRedIndicatorsCtrl() override {}
};

// The page view's host without a designer: no page flags on, rulers not remembered, page files
// of the pages extension.
class NullPageViewHost final : public IPageViewHost {
public:
    bool changePagePropertiesIsRunning() const override { return false; }
    bool fromTemplate() const override { return false; }
    bool showToolTipTrim() const override { return false; }
    bool showQltyIndctr() const override { return false; }
    void refreshStoryBoard() override {}
    void setRectTRuler(const platform::Rect&) override {}
    void setRectLRuler(const platform::Rect&) override {}
    QString getPageExt() const override
    {
        // Looked up anew at each call and not cached. There is no branch for template mode, so
        // templates get the same extension as pages here.
        return platform::Strings::localized(QStringLiteral("IDS_PAGEFILE_EXT"));
    }
};
