// What the storyboard asks of the application controller and of the panels and page windows
// around it (IStoryBoardHost), with a null object: the designer without a controller, no album,
// no page open, nothing shown. The designer installs the real one; tests install fakes. GUI
// thread only.
#pragma once

#include <QGuiApplication>
#include <QString>

class CAlbumManager;
class CPaintObj;
class IPageDocument;

class IStoryBoardHost {
public:
    virtual ~IStoryBoardHost() = default;

    // ---- Controller fields ----
    // m_ptrAlbumData: the open album, or null. The controller keeps ownership.
    virtual CAlbumManager* album() const { return nullptr; }
    // m_nCurrentAlbIdx.
    virtual int currentAlbIdx() const { return m_currentAlbIdx; }
    virtual void setCurrentAlbIdx(int index) { m_currentAlbIdx = index; }
    // The page file extension (getPageExt).
    virtual QString pageExtension() const { return QStringLiteral(".xpg"); }
    // The modifier keys held at this moment (the Command key is Ctrl).
    virtual Qt::KeyboardModifiers keyboardModifiers() const
    {
        return QGuiApplication::queryKeyboardModifiers();
    }

    // ---- Page documents ----
    // The current page document of the document controller, or null.
    virtual IPageDocument* currentDocument() const { return nullptr; }
    // Saves the current page document to its page file (onFileSave).
    virtual void saveCurrentPage() {}
    // Opens the page file of the album's page at the index in a new page window: m_blIsNew NO,
    // the document name set, m_nCurrentAlbIdx the index, then the document controller's
    // newDocument.
    virtual void openPageFile(int index, const QString& path) { (void)index, (void)path; }
    // The open page document comes forward: its view drops its selection, updates its rulers,
    // redraws and its window becomes key; m_bSelPhotoA is set.
    virtual void bringPageForward(IPageDocument& document) { (void)document; }
    // The current page's view updates its rulers and its window becomes key.
    virtual void focusCurrentPage() {}
    // The current page's view is activated (onActivateView: YES).
    virtual void activateCurrentPage() {}
    // The top band of that height of the page's view is redrawn.
    virtual void redrawTopOfPage(IPageDocument& document, double height)
    {
        (void)document, (void)height;
    }
    // The page has at least one object or a canvas fill of type 1 or 2.
    virtual bool pageHasContent(IPageDocument& document) const
    {
        (void)document;
        return false;
    }
    // The page is saved as a template (m_blTemplateFlag).
    virtual bool isTemplatePage(IPageDocument& document) const
    {
        (void)document;
        return false;
    }
    // m_blPhotoFrmThumb: the drop the page view takes next comes from the favourites list.
    virtual void setPhotoFromThumb(bool fromThumb) { (void)fromThumb; }
    // Drops the files the object uses from the album's file lists
    // (updateFilListFromUndoManager:pNewObj:blDelete: with delete YES).
    virtual void dropFilesOfObject(CPaintObj& object) { (void)object; }

    // ---- Panels ----
    // refreshStoryBoard and refreshRedIndicatorsCtrlForTemplate.
    virtual void refreshStoryBoard() {}
    virtual void refreshRedIndicatorsCtrlForTemplate() {}
    // The object property panels are told that no object is selected.
    virtual void leaveObject() {}
    // The toolbar's dual-page view: chosen (viewmodeselected), switched on and off.
    virtual bool dualPageModeChosen() const { return false; }
    virtual void switchOnToDualPageMode() {}
    virtual void switchOfDualPageMode() {}
    // The gallery: the page number of the one-based number and that page's document
    // (displayPageNo:doc:) with the tool tip on its page-number field; a page opened and shown
    // (gotoPage:); its previous- and next-page buttons enabled or disabled.
    virtual void displayPageNo(int pageNo, IPageDocument* document, const QString& toolTip)
    {
        (void)pageNo, (void)document, (void)toolTip;
    }
    virtual void gotoPage(int index) { (void)index; }
    virtual void setPageButtonsEnabled(bool enabled) { (void)enabled; }
    // The template panel: the flip button, the position "both" chosen (onPagePositionClk: with
    // the centre button), the position buttons for a spread (YES) or a single page
    // (setPositionBtnState:), the photo-quality indicator reset (DisbleQualityIndicator).
    virtual void setFlipButtonEnabled(bool enabled) { (void)enabled; }
    virtual void choosePositionBoth() {}
    virtual void setPositionBtnState(bool spread) { (void)spread; }
    virtual void resetQualityIndicator() {}
    // The ruler record's bl0FromCenter.
    virtual void setRulersFromCentre(bool fromCentre) { (void)fromCentre; }

private:
    int m_currentAlbIdx = 0;
};
