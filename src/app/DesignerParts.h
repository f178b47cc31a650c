// The designer's panels, dialogs and page windows as the controller reaches them: narrow
// interfaces whose own bodies are the null objects used until the real parts are installed.
// This is the one place where the controller and the panel and page-window subsystems meet.
#pragma once

#include <QString>
#include <QStringList>

#include <memory>
#include <vector>

class CPaintObj;
class IPageDocument;
class QObject;
class UMTarget;

// The page view of a page window (QUBDrawView) as the controller drives it.
class IDesignerView {
public:
    virtual ~IDesignerView() = default;
    // The view as a QObject, so the controller can hold it weakly; null for a view without one.
    virtual QObject* viewObject() { return nullptr; }
    // The page document shown (qubDocument).
    virtual IPageDocument* qubDocument() { return nullptr; }
    // m_selection, in selection order; the page keeps ownership.
    virtual std::vector<CPaintObj*> selection() const { return {}; }
    // The number of objects on the page and its background fill type (0 solid, 1 gradient,
    // 2 texture).
    virtual int objectCount() const { return 0; }
    virtual int backgroundFillType() const { return 0; }
    virtual UMTarget* getActionTarget() { return nullptr; }

    virtual void onEditUndo() {}
    virtual void onEditRedo() {}
    virtual void onDrawRect() {}
    virtual void onDrawRoundRect() {}
    virtual void onDrawEllipse() {}
    virtual void onDrawLine() {}
    virtual void alignObjects(int kind, bool isUpdate) { (void)kind, (void)isUpdate; }
    virtual void onAlignVerticalCenter() {}
    virtual void onAlignHorizontalCenter() {}
    virtual void onEditSelectAll() {}
    // A message sent down the responder chain from the view ("onEditCopy:", "onEditPaste:", ...).
    virtual void sendAction(const QString& selector) { (void)selector; }
    // Redraws: hint 0 the whole page (onUpdate:pHint:).
    virtual void onUpdate(int hint) { (void)hint; }
    virtual void setNeedsDisplay() {}
    virtual void invalObj(CPaintObj* object) { (void)object; }
    virtual void updateRulers() {}
    // Shows or hides the rulers of the enclosing scroll view and recomputes the frame (updateFrame).
    virtual void setRulersVisible(bool visible) { (void)visible; }
    virtual void doZoomIn() {}
    virtual void doZoomOut() {}
    virtual void doZoomFitToScreen() {}
    virtual void onOpenWithXOLEditor() {}
    virtual void setAcceptsMouseMovedEvents(bool accept) { (void)accept; }
    virtual void setWindowTitle(const QString& title) { (void)title; }

    // Menu states the view answers.
    virtual bool onUpdateLassoMode() const { return false; }
    virtual bool onUpdateCrop() const { return false; }
    virtual bool onUpdateEditDelete() const { return false; }
    virtual bool onUpdateEditCopy() const { return false; }
    virtual bool onUpdateEditPaste() const { return false; }
    virtual bool onUpdateEditCut() const { return false; }
    virtual bool onUpdateEditSelectAll() const { return false; }
    virtual bool onUpdateCurCursorPos() const { return false; }
};

// The toolkit's document controller for page windows. The null object has no documents.
class IPageWindows {
public:
    virtual ~IPageWindows() = default;
    // The current page document, or null.
    virtual IPageDocument* currentDocument() { return nullptr; }
    // The page view of a document, or null.
    virtual IDesignerView* viewOf(IPageDocument* document) { (void)document; return nullptr; }
    // newDocument: opens the page file at path in a new page window, which becomes current;
    // null on failure.
    virtual IPageDocument* openDocument(const QString& path) { (void)path; return nullptr; }
    // Closes the page window of the document.
    virtual void closeDocument(IPageDocument* document) { (void)document; }
    // The page objects of a document in z-order; the document keeps ownership.
    virtual std::vector<CPaintObj*> objectsOf(IPageDocument* document) { (void)document; return {}; }
    // The open page documents.
    virtual std::vector<IPageDocument*> documents() { return {}; }
};

// The small and the enlarged gallery (QUBGalleryController and its big window's delegate).
class IGalleryPanel {
public:
    virtual ~IGalleryPanel() = default;
    virtual bool exists() const { return false; }
    virtual bool bigGalleryExists() const { return false; }
    // A button of the gallery sends its action, by outlet name ("btmParentButtonLeft", ...).
    virtual void pressButton(const QString& outlet) { (void)outlet; }
    // A button's state (on/off) and enabled state, by outlet name.
    virtual int buttonState(const QString& outlet) const { (void)outlet; return 0; }
    virtual void setButtonState(const QString& outlet, int state) { (void)outlet, (void)state; }
    virtual bool buttonEnabled(const QString& outlet) const { (void)outlet; return false; }
    virtual void setButtonEnabled(const QString& outlet, bool enabled) { (void)outlet, (void)enabled; }
    // The item paths of the small (big NO) or enlarged (YES) thumbnail list, in order.
    virtual QStringList itemPaths(bool big) const { (void)big; return {}; }
    // Item indices handed out (nsMutArr_ListItem / nsMutArr_BigGalleryListItem).
    virtual std::vector<int> listItems(bool big) const { (void)big; return {}; }
    virtual void setItemBorder(bool big, int index, int red, int green, int blue, int width)
    {
        (void)big, (void)index, (void)red, (void)green, (void)blue, (void)width;
    }
    virtual void refreshItem(bool big, int index) { (void)big, (void)index; }
    virtual QString selectedCategory(bool big) const { (void)big; return {}; }
    virtual void setFolder(bool big, const QString& folder) { (void)big, (void)folder; }
    virtual bool categoryThumbModeIsOne() const { return false; }
    virtual void btnPhotoClk() {}
    virtual void buttonsStateReset() {}
    virtual void showColorBox() {}
    virtual void setPageDisplay(const QString& text, const QString& toolTip) { (void)text, (void)toolTip; }
    virtual void createThumbListCtrls() {}
    virtual void show() {}
    virtual void windowDidLoad1() {}
    virtual void writeIndexFiles() {}
    // The shapes box tool buttons' states, by outlet name (otlRectButton, ...).
    virtual int shapesButtonState(const QString& outlet) const { (void)outlet; return 0; }
    virtual void setColorBalanceObject(CPaintObj* object) { (void)object; }
};

// The small and the enlarged template panel (QUBTemplateController).
class ITemplatePanel {
public:
    virtual ~ITemplatePanel() = default;
    virtual bool exists() const { return false; }
    // Runs a command of the panel by its selector ("onAppendPgClk:", ...).
    virtual void perform(const QString& selector) { (void)selector; }
    virtual bool hasSelectedItem(bool big) const { (void)big; return false; }
    virtual int mode(bool big) const { (void)big; return 0; }
    virtual int itemCount(bool big) const { (void)big; return 0; }
    virtual void setItemGreyBorder(bool big, int index) { (void)big, (void)index; }
    virtual void createThumbListCtrls() {}
    virtual void show() {}
    virtual void writeIndexFiles() {}
};

// The storyboard (QUBStoryBoardController).
class IStoryboardPanel {
public:
    virtual ~IStoryboardPanel() = default;
    virtual bool exists() const { return false; }
    virtual void createLists() {}
    virtual void show() {}
    virtual void clearPages() {}
    virtual void clearFavourites() {}
    virtual int pageCount() const { return 0; }
    virtual void setPageGreyBorder(int index) { (void)index; }
    virtual void selectPage(int index) { (void)index; }
    virtual void deselectAll() {}
    virtual int favouriteCount() const { return 0; }
    virtual void appendFavourite(const QString& path) { (void)path; }
    virtual void refreshFavourites() {}
    virtual void setFavouritesBorder(bool border) { (void)border; }
};

// The toolbar (QUBToolbarController) and the effects box.
class IToolbarPanel {
public:
    virtual ~IToolbarPanel() = default;
    virtual void show() {}
    virtual void deselect() {}
    // Tells the panels that no object is selected any more (On_Object_Leave).
    virtual void leaveObject() {}
    virtual void clearViewModeSelection() {}
    virtual void perform(const QString& selector) { (void)selector; }
    virtual int lockState() const { return 0; }
    virtual void setLockState(int state) { (void)state; }
    virtual void setPasteEnabled(bool enabled) { (void)enabled; }
    virtual void clickActualSize() {}
    virtual void addObservers() {}
    virtual void removeObservers() {}
    virtual void placeEffectsBoxUnderStoryboard() {}
    virtual void clickEditPhotoReset() {}
    // viewmodeselected: the dual-page view mode is on.
    virtual bool viewModeSelected() const { return false; }
};

// Window arrangement and the backdrop window.
class IWindowArrangement {
public:
    virtual ~IWindowArrangement() = default;
    virtual void reArrangeWindows() {}
};

// The album dialogs (new album, open album, album properties, template import, preferences)
// and the export command.
class IAlbumDialogs {
public:
    virtual ~IAlbumDialogs() = default;
    // The new-album dialog; 1 when the user confirmed a new album.
    virtual bool hasNewAlbumDialog() const { return false; }
    virtual int runNewAlbumDialog() { return 0; }
    virtual void calculatePageDimensions() {}
    virtual void runOpenAlbumDialog() {}
    virtual void runAlbumSettingsDialog() {}
    virtual void runImportTemplateDialog() {}
    virtual void onExportClick() {}
    virtual void onShowHelp() {}
    virtual void loadConfigData() {}
    // The album configuration's version text (jorvVerNo).
    virtual QString jorvVerNo() const { return {}; }
    // The album save panel restricted to "xlb": the chosen path. Cancelling sets cancelled; a
    // panel that ends without a file name answers an empty path with cancelled unset.
    virtual QString runAlbumSavePanel(bool& cancelled)
    {
        cancelled = true;
        return {};
    }
};

// Everything above, owned by the controller; each part starts as its null object.
struct DesignerParts {
    std::unique_ptr<IPageWindows> pageWindows = std::make_unique<IPageWindows>();
    std::unique_ptr<IGalleryPanel> gallery = std::make_unique<IGalleryPanel>();
    std::unique_ptr<ITemplatePanel> templates = std::make_unique<ITemplatePanel>();
    std::unique_ptr<IStoryboardPanel> storyboard = std::make_unique<IStoryboardPanel>();
    std::unique_ptr<IToolbarPanel> toolbar = std::make_unique<IToolbarPanel>();
    std::unique_ptr<IWindowArrangement> windows = std::make_unique<IWindowArrangement>();
    std::unique_ptr<IAlbumDialogs> dialogs = std::make_unique<IAlbumDialogs>();
};
