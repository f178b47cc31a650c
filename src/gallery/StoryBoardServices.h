// What the storyboard asks of the application controller and of the panels and page windows
// around it (IStoryBoardHost), with a null object (gallery/NullServices.h): the designer without a
// controller, no album, no page open, nothing shown. The designer installs the real one; tests
// install fakes. GUI thread only.
#pragma once

#include <QString>
#include <Qt>

class CAlbumManager;
class CPaintObj;
class IPageDocument;

class IStoryBoardHost {
public:
    virtual ~IStoryBoardHost() = default;

    // ---- Controller fields ----
    // m_ptrAlbumData: the open album, or null. The controller keeps ownership.
    virtual CAlbumManager* album() const = 0;
    // m_nCurrentAlbIdx.
    virtual int currentAlbIdx() const = 0;
    virtual void setCurrentAlbIdx(int index) = 0;
    // The page file extension (getPageExt).
    virtual QString pageExtension() const = 0;
    // The modifier keys held at this moment (the Command key is Ctrl).
    virtual Qt::KeyboardModifiers keyboardModifiers() const = 0;

    // ---- Page documents ----
    // The current page document of the document controller, or null.
    virtual IPageDocument* currentDocument() const = 0;
    // Saves the current page document to its page file (onFileSave).
    virtual void saveCurrentPage() = 0;
    // Opens the page file of the album's page at the index in a new page window: m_blIsNew NO,
    // the document name set, m_nCurrentAlbIdx the index, then the document controller's
    // newDocument.
    virtual void openPageFile(int index, const QString& path) = 0;
    // The open page document comes forward: its view drops its selection, updates its rulers,
    // redraws and its window becomes key; m_bSelPhotoA is set.
    virtual void bringPageForward(IPageDocument& document) = 0;
    // The current page's view updates its rulers and its window becomes key.
    virtual void focusCurrentPage() = 0;
    // The current page's view is activated (onActivateView: YES).
    virtual void activateCurrentPage() = 0;
    // The top band of that height of the page's view is redrawn.
    virtual void redrawTopOfPage(IPageDocument& document, double height) = 0;
    // The page has at least one object or a canvas fill of type 1 or 2.
    virtual bool pageHasContent(IPageDocument& document) const = 0;
    // The page is saved as a template (m_blTemplateFlag).
    virtual bool isTemplatePage(IPageDocument& document) const = 0;
    // m_blPhotoFrmThumb: the drop the page view takes next comes from the favourites list.
    virtual void setPhotoFromThumb(bool fromThumb) = 0;
    // Drops the files the object uses from the album's file lists
    // (updateFilListFromUndoManager:pNewObj:blDelete: with delete YES).
    virtual void dropFilesOfObject(CPaintObj& object) = 0;

    // ---- Panels ----
    // refreshStoryBoard and refreshRedIndicatorsCtrlForTemplate.
    virtual void refreshStoryBoard() = 0;
    virtual void refreshRedIndicatorsCtrlForTemplate() = 0;
    // The object property panels are told that no object is selected.
    virtual void leaveObject() = 0;
    // The toolbar's dual-page view: chosen (viewmodeselected), switched on and off.
    virtual bool dualPageModeChosen() const = 0;
    virtual void switchOnToDualPageMode() = 0;
    virtual void switchOfDualPageMode() = 0;
    // The gallery: the page number of the one-based number and that page's document
    // (displayPageNo:doc:) with the tool tip on its page-number field; a page opened and shown
    // (gotoPage:); its previous- and next-page buttons enabled or disabled.
    virtual void displayPageNo(int pageNo, IPageDocument* document, const QString& toolTip) = 0;
    virtual void gotoPage(int index) = 0;
    virtual void setPageButtonsEnabled(bool enabled) = 0;
    // The template panel: the flip button, the position "both" chosen (onPagePositionClk: with
    // the centre button), the position buttons for a spread (YES) or a single page
    // (setPositionBtnState:), the photo-quality indicator reset (DisbleQualityIndicator).
    virtual void setFlipButtonEnabled(bool enabled) = 0;
    virtual void choosePositionBoth() = 0;
    virtual void setPositionBtnState(bool spread) = 0;
    virtual void resetQualityIndicator() = 0;
    // The ruler record's bl0FromCenter.
    virtual void setRulersFromCentre(bool fromCentre) = 0;
};
