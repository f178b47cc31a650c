// The gallery panel: the designer's floating panel from which photos, cliparts, frames, masks and
// backgrounds go onto the open page. It shows one of five child views (the gallery view, the
// colour-balance panel, the shapes box, the text dialog and the multi-line text dialog), keeps its
// twenty-one buttons and those of the big gallery window in step with the selected object,
// switches between the small panel and the big window, and carries the page commands: crop mode,
// previous and next page, the page number and the effects-window toggle.
//
// One class over several sources: set-up and content kinds (QUBGalleryController.cpp), button
// presses (QUBGalleryControllerPress.cpp), selection feedback and the window switch
// (QUBGalleryControllerSelection.cpp), crop and page commands (QUBGalleryControllerPages.cpp) and
// what the page view asks (QUBGalleryControllerPanel.cpp). GUI thread only.
#pragma once

#include "gallery/GalleryPlacement.h"
#include "gallery/GalleryServices.h"

#include "pageview/PageViewServices.h"
#include "panels/dialogs/ObjectInfoTargets.h"

#include <QObject>
#include <QPointer>

#include <array>
#include <map>
#include <memory>

class QLineEdit;
class QUBDocument;
class QUBuBitmapButton;

class QUBGalleryController : public QObject,
                             public IGalleryPanel,
                             public IObjectInfoTarget,
                             private gallery::IPlacementButtons {
    Q_OBJECT
public:
    // The five child views, shown one at a time.
    enum class ChildView { ColorBox, Gallery, ShapesBox, TextBox, MultiLineTextBox };
    // The child panels the gallery hosts.
    enum class ChildPanel { ColorBalance, Shapes, Text, MultiLineText };

    // The panel in its window (a frameless tool window the designer makes; its title becomes
    // "Gallery"), with the gallery view (QUBGallery when none is given).
    QUBGalleryController(std::shared_ptr<IGalleryHost> host, std::unique_ptr<QWidget> window,
                         std::unique_ptr<IGalleryView> view = nullptr);
    ~QUBGalleryController() override;

    // The child panels and the big window; their null objects until these are set.
    void setChildPanel(ChildPanel which, std::unique_ptr<IGalleryChildPanel> panel);
    IGalleryChildPanel& childPanel(ChildPanel which) const;
    void setBigGallery(std::unique_ptr<IBigGallery> big);
    IBigGallery& bigGallery() const { return *m_pBigGalleryController; }
    // The row of the big window's buttons, which the big window lays into itself and hands back
    // (setParent(nullptr)) before it goes; this controller owns it.
    QWidget* bigButtonHolder() const { return m_bigButtonHolder.get(); }

    QWidget* window() const { return m_window.get(); }
    IGalleryView& dlgGallery() const { return *m_dlgGallery; }
    // A button of either window by its accessor or field name ("btmParentButtonAdd",
    // "m_BTMPARENT_BTN_ADD", "bigGalleryButtonAdd"), or null.
    QUBuBitmapButton* button(const QString& outlet) const;
    QLineEdit* btmParentButtonEditDisp() const { return m_BTMPARENT_BTN_EDIT_DISP; }
    bool isChildVisible(ChildView view) const;
    int iGalleryType() const { return m_iGalleryType; }
    bool blShow() const { return m_blShow; }
    int nDualPgLastPg() const { return m_nDualPgLastPg; }

    // ---- Start-up and content kinds (QUBGalleryController.cpp) ----
    void initializeDialog();
    void showGallery();
    void hideChildDialogs(bool hidden);
    void showChild(ChildView view);
    void setCheck(int state);
    void enableControls(bool enabled);
    void showKind(int kind);

    // ---- Button presses and placement (QUBGalleryControllerPress.cpp) ----
    void pressBtmParentButton(QUBuBitmapButton* sender);
    void btnAddClk();
    void btnSetPhotoAsBGClk();
    void btnRemoveBorderAlphaClk(QUBuBitmapButton* sender);
    void onBtnRemoveBG();

    // ---- Selection feedback and the window switch (QUBGalleryControllerSelection.cpp) ----
    void setValue(CPaintObj* object) override;
    void deselect() override;
    QUBDrawView* getView() const;
    int getSelectedObjsPosition() const;

    // ---- Crop mode and page commands (QUBGalleryControllerPages.cpp) ----
    void btnCropClk();
    void navigateLeftClk(QUBDocument* document);
    void navigateRightClk(QUBDocument* document);
    void gotoPage(int index);
    void displayDualPages(int direction);
    void toggleEffectsWindow();
    void launchXOLEditor();
    void launchXOLEnhancement();

    // ---- IGalleryPanel (QUBGalleryControllerPanel.cpp) ----
    bool exists() const override { return true; }
    bool bigGalleryExists() const override;
    void pressButton(const QString& outlet) override;
    int buttonState(const QString& outlet) const override;
    void setButtonState(const QString& outlet, int state) override;
    bool buttonEnabled(const QString& outlet) const override;
    void setButtonEnabled(const QString& outlet, bool enabled) override;
    QStringList itemPaths(bool big) const override;
    std::vector<int> listItems(bool big) const override;
    void setItemBorder(bool big, int index, int red, int green, int blue, int width) override;
    void refreshItem(bool big, int index) override;
    QString selectedCategory(bool big) const override;
    void setFolder(bool big, const QString& folder) override;
    bool categoryThumbModeIsOne() const override;
    void btnPhotoClk() override;
    void buttonsStateReset() override;
    void showColorBox() override;
    void setPageDisplay(const QString& text, const QString& toolTip) override;
    void createThumbListCtrls() override {}
    void show() override;
    void windowDidLoad1() override;
    void writeIndexFiles() override {}
    int shapesButtonState(const QString& outlet) const override;
    void setColorBalanceObject(CPaintObj* object) override;
    int viewMode() const override;
    int templateGalleryMode() const override;
    void performKeyEquivalent(QKeyEvent& event) override;
    void setLastSelObj(bool text) override;
    void setDropWindow(QUBDrawView* view) override;
    void displayPageNo(int pageNo, const IPageDocument* document) override;
    void setRemoveTextureEnabled(bool enabled) override;
    void setRemoveMaskEnabled(bool enabled) override;
    void setRemoveBorderEnabled(bool enabled) override;
    void uncheckAllTools() override;
    void setToolButtonOn(int drawShape) override;
    void showShapesBox() override;
    void restoreAfterCrop() override;
    bool shapesButtonOn() const override;
    void setArrowButtonOn() override;
    void setCropButtonState(bool bigGallery, bool on) override;
    void clickCropButton() override;
    void setBigGalleryControlsEnabled(bool enabled) override;
    void setBigGalleryAndLassoButtonsEnabled(bool enabled) override;
    void setShown(bool shown) override { m_blShow = shown; }
    QString listItemPath(bool bigGallery, int index) const override;
    void selectListItem(bool bigGallery, int index) override;
    void pressAddButton() override;
    void setTextDialogValue(CPaintObj& text) override;
    void onShowBigGallery() override;
    void onShowSmallGallery() override;
    void categorySelectionChanged() override;
    void setPgIndex(int index) override { m_nDualPgLastPg = index; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    // gallery::IPlacementButtons.
    void setRemoveBackgroundEnabled(bool enabled) override { setRemoveTextureEnabled(enabled); }
    void setRemoveFrameEnabled(bool enabled) override { setRemoveBorderEnabled(enabled); }
    void setBackgroundButtonEnabled(bool enabled) override;

    void buildWindow();
    void makeButtons(QWidget* small, QWidget* bigHolder);
    QUBuBitmapButton* btn(const char* accessor) const;
    // The kind's own steps shared by start-up and the switch back: photo-as-background off,
    // m_GalleryMode, the category list's kind, and the kind's button action.
    void chooseRememberedKind(int stored);
    void selectRememberedDrawer(bool minusOneIsZero);
    void pressKind(int tag, QUBuBitmapButton* sender);
    void pressShapes(QUBuBitmapButton* sender, QUBDrawView* view);
    void pressColorBalance(QUBuBitmapButton* sender, QUBDrawView* view);
    void pressText(QUBuBitmapButton* sender, QUBDrawView* view, bool multiLine);
    void pressPage(bool next, QUBDocument* document);
    void stepPage(QUBDocument* document, bool next);
    void commonEnding(QUBuBitmapButton* sender, QUBDrawView* view);
    void enterCropMode(QUBDrawView& view, QUBDocument& document);
    void leaveCropMode(QUBDrawView& view, QUBDocument& document);
    void lockPanels(bool enabled);
    void alertCropSelect(QUBDrawView& view);
    void setValueOfShape(CPaintObj& object, bool line);
    void setValueOfText(CPaintObj& object);
    void setValueOfMultiLineText(CPaintObj& object);
    void setValueOfPhoto(CPaintObj& object);
    void setValueCommon(CPaintObj& object);
    gallery::PlacementTarget placementTarget() const;
    int contentGroup() const;
    static QUBDocument* currentDocument();

    std::shared_ptr<IGalleryHost> m_host;
    std::unique_ptr<QWidget> m_window;
    std::unique_ptr<IGalleryView> m_dlgGallery;
    std::array<std::unique_ptr<IGalleryChildPanel>, 4> m_children;
    std::unique_ptr<IBigGallery> m_pBigGalleryController;
    // The boxes of the five child views, in ChildView order; owned by the window.
    std::array<QWidget*, 5> m_boxes{};
    // The buttons of both windows by accessor name; the big window's live in a holder the big
    // window takes them from.
    std::map<QString, QUBuBitmapButton*> m_buttons;
    std::unique_ptr<QWidget> m_bigButtonHolder;
    QLineEdit* m_BTMPARENT_BTN_EDIT_DISP = nullptr;
    int m_iGalleryType = 0;
    int m_nDualPgLastPg = 0;
    bool m_blShow = true;
    bool m_bLastSelObj = false;
};
