// The designer's panels, dialogs and page windows as the controller reaches them: narrow
// interfaces, with null objects (app/NullParts.h) used until the real parts are installed.
// This is the one place where the controller and the panel and page-window subsystems meet. The
// floating panels have one interface each, shared with the page view (pageview/PageViewServices.h).
#pragma once

#include "pageview/NullPanels.h"
#include "pageview/PageViewServices.h"

#include <QString>
#include <QStringList>

#include <memory>
#include <optional>
#include <utility>
#include <vector>

class CPaintObj;
class IPageDocument;
class QObject;
class QWidget;
class UMTarget;

// The page view of a page window (QUBDrawView) as the controller drives it: its commands by
// name, what the controller asks about it, and the few requests that carry an argument. Every
// member is pure: a page view provides each one.
class IDesignerView {
public:
    virtual ~IDesignerView() = default;
    // Runs the view's command of that name, as the view's own menus name it ("onEditUndo:",
    // "onEditCopy:", "onDrawRect:", "onObjectLeftAlign:", ...) and only when the view's menu
    // validation allows it; its display and output requests ("setNeedsDisplay:", "onUpdate:"
    // for the whole page, "updateRulers:", "updateFrame:", "onZoomIn:", "onZoomOut:",
    // "onZoomActual:", "onZoomFitToScreen:", "printPage:", "onExportImage:", "onEmailImage:",
    // "processFullScreen:") run in every edit mode. False for a name the view does not answer.
    virtual bool performAction(const QString& action) = 0;
    // Whether the view's menu validation enables the command of that name now (also
    // "onLassoMode:" and "onShowCurCursorPos:").
    virtual bool validate(const QString& action) const = 0;

    // The view as a QObject, so the controller can hold it weakly.
    virtual QObject* viewObject() = 0;
    // The page document shown (qubDocument).
    virtual IPageDocument* qubDocument() = 0;
    // m_selection, in selection order; the page keeps ownership.
    virtual std::vector<CPaintObj*> selection() const = 0;
    // The number of objects on the page and its background fill type (0 solid, 1 gradient,
    // 2 texture).
    virtual int objectCount() const = 0;
    virtual int backgroundFillType() const = 0;
    virtual UMTarget* getActionTarget() = 0;
    // The page window of the view, or null.
    virtual QWidget* pageWindow() = 0;

    virtual void invalObj(CPaintObj* object) = 0;
    // onUpdatePhoto:lp: with 0 and 0: applies the information panel's size and place.
    virtual void onUpdatePhoto(const pageview::InfoPanelGeometry& geometry) = 0;
    // Shows or hides the rulers of the enclosing scroll view and recomputes the frame
    // (updateFrame).
    virtual void setRulersVisible(bool visible) = 0;
    virtual void setAcceptsMouseMovedEvents(bool accept) = 0;
    virtual void setWindowTitle(const QString& title) = 0;

    // Hands the selected photos to the photo editor, which the view adds to the photos the
    // editor's answers replace; false when nothing was handed over (the view's alert shown).
    virtual bool onOpenWithXOLEditor() = 0;
    // (original path, path saved to) of a photo the editor answered with.
    using PhotoReplacement = std::pair<QString, QString>;
    // The photos handed to the editor that still show an original path take its saved path, as
    // one page edit (one undo step, whose action books the files in the album's list of used
    // files); answers the pairs that replaced a photo.
    virtual std::vector<PhotoReplacement> replaceHandedOverPhotos(
        const std::vector<PhotoReplacement>& replacements)
        = 0;
    // A photo handed to the editor is still on the page, for the editor's answer to replace.
    virtual bool awaitsEditor() const = 0;
    // Hands the last selected photo to the enhancement tool, which the view remembers as the
    // photo the tool's answer replaces (the view's alert when the tool cannot be started); true
    // when the tool was started with it.
    virtual bool onLassoMode() = 0;
    // A photo handed to the enhancement tool waits for the tool's end.
    virtual bool awaitsEnhancement() const = 0;
    // The enhancement tool ended with the photo saved at savedPath (empty: no usable file): the
    // view waits no more; the photo handed over, when still on the page, takes the path as one
    // page edit (one undo step, booking the files as above). Answers (the photo's path before,
    // savedPath) for that photo.
    virtual std::optional<PhotoReplacement> replaceEnhancedPhoto(const QString& savedPath) = 0;
};

// The toolkit's document controller for page windows.
class IPageWindows {
public:
    virtual ~IPageWindows() = default;
    // The current page document, or null.
    virtual IPageDocument* currentDocument() = 0;
    // The page view of a document, or null.
    virtual IDesignerView* viewOf(IPageDocument* document) = 0;
    // newDocument: opens the page file at path in a new page window, which becomes current;
    // null on failure.
    virtual IPageDocument* openDocument(const QString& path) = 0;
    // Closes the page window of the document.
    virtual void closeDocument(IPageDocument* document) = 0;
    // The close button of the document's page window: the document's close question decides;
    // a page it lets go is closed and forgotten by the album.
    virtual void windowShouldClose(IPageDocument* document) = 0;
    // The page objects of a document in z-order; the document keeps ownership.
    virtual std::vector<CPaintObj*> objectsOf(IPageDocument* document) = 0;
    // The open page documents.
    virtual std::vector<IPageDocument*> documents() = 0;
};

// Window arrangement and the backdrop window.
class IWindowArrangement {
public:
    virtual ~IWindowArrangement() = default;
    virtual void reArrangeWindows() = 0;
    // Full-screen mode's arrangement of the windows (fullScreenModeOn, fullScreenModeOff).
    virtual void fullScreenModeOn() = 0;
    virtual void fullScreenModeOff() = 0;
    // A floating window is shown, and hiding it (orderOut:).
    virtual bool isPanelVisible(pageview::DesignerPanel panel) const = 0;
    virtual void orderOutPanel(pageview::DesignerPanel panel) = 0;
};

// The album dialogs (new album, open album, album properties, template import, preferences)
// and the slide-show library.
class IAlbumDialogs {
public:
    virtual ~IAlbumDialogs() = default;
    // The new-album dialog; 1 when the user confirmed a new album.
    virtual bool hasNewAlbumDialog() const = 0;
    virtual int runNewAlbumDialog() = 0;
    virtual void calculatePageDimensions() = 0;
    // The page content size of the open album that the new-album dialog keeps (getPageWidth,
    // getPageHeight, setPageWidth:, setPageHeight:); 0 without the dialog.
    virtual int getPageWidth() const = 0;
    virtual int getPageHeight() const = 0;
    virtual void setPageWidth(int width) = 0;
    virtual void setPageHeight(int height) = 0;
    virtual void runOpenAlbumDialog() = 0;
    // Opens the album file as the open-album dialog does with its choice; false when it did not.
    virtual bool openAlbum(const QString& path) = 0;
    // The open-album dialog in import mode (m_blImportPages set for the run, cleared at its end):
    // whether it is offered, and running it.
    virtual bool hasImportPagesDialog() const = 0;
    virtual void runImportPagesDialog() = 0;
    virtual void runAlbumSettingsDialog() = 0;
    virtual void runImportTemplateDialog() = 0;
    // Which of the dialogs above and below are there (the null objects have none).
    virtual bool hasAlbumSettingsDialog() const = 0;
    virtual bool hasImportTemplateDialog() const = 0;
    virtual bool hasSlideShowLibrary() const = 0;
    // The slide-show library window (CDlgSlideShowPlay), run modally.
    virtual void runSlideShowLibrary() = 0;
    virtual void loadConfigData() = 0;
    // The album configuration's version text (jorvVerNo).
    virtual QString jorvVerNo() const = 0;
};

// Everything above and the panels, owned by the controller; each part starts as its null object
// (app/NullParts.h, pageview/NullPanels.h). The panels are shared with the page view: publish()
// hands those that are no longer null objects to the services the page view asks
// (PageViewServices, PanelServices); whoever replaces a panel after start-up publishes again.
struct DesignerParts {
    DesignerParts();

    std::unique_ptr<IPageWindows> pageWindows;
    std::shared_ptr<IGalleryPanel> gallery = std::make_shared<NullGalleryPanel>();
    std::shared_ptr<IDesignerTemplatePanel> templates = std::make_shared<NullTemplatePanel>();
    std::shared_ptr<IStoryboardPanel> storyboard = std::make_shared<NullStoryboardPanel>();
    std::shared_ptr<IDesignerToolbar> toolbar = std::make_shared<NullToolbar>();
    std::unique_ptr<IWindowArrangement> windows;
    std::unique_ptr<IAlbumDialogs> dialogs;

    // Installs the real panels for the page view; withdraws them (unpublish) when the designer
    // goes.
    void publish() const;
    void unpublish() const;
};
