// The page view of one page window: shows one album page and turns the user's mouse, keyboard,
// menu commands and drops into edits of it. One class over several source files: set-up and
// painting (QUBDrawView.cpp), mouse (QUBDrawViewMouse.cpp), keys (QUBDrawViewKeys.cpp),
// commands (QUBDrawViewCommands.cpp), menu validation (QUBDrawViewValidation.cpp), update hints,
// selection and undo (QUBDrawViewSelection.cpp), rendering into a bitmap (QUBDrawViewImage.cpp),
// crop and rotation modes (QUBDrawViewCropMode.cpp), drops of thumbnails (QUBDrawViewDrop.cpp).
// Other subsystems extend the class here and add their own source files.
#pragma once

#include "UndoManager/CMAction.h"
#include "pageobjects/CPaintObj.h"
#include "pageview/PageViewPaintHost.h"
#include "pageview/PageViewServices.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBZoomView.h"
#include "pageview/view/ViewEvents.h"

#include "platform/Color.h"
#include "platform/DragTypes.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QMenu>
#include <QPointer>
#include <QString>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <memory>
#include <optional>
#include <span>
#include <utility>

class CMAction;
class CPaintPhoto;
class CRotateTracker;
class GridLine;
namespace pageview {
class PicturePlacer;
} // namespace pageview
namespace pageview::layout {
enum class Placement;
enum class SpacingSpan;
} // namespace pageview::layout
class QAction;
class QMenu;
class QMimeData;
class QDragMoveEvent;
class QUBDrawWindowController;
class QWheelEvent;

// The view is flipped (page y grows downwards) and lives as the document view of the page
// window's platform::ScrollView. Page coordinates are those of QUBZoomView. GUI thread only.
class QUBDrawView : public QUBZoomView, public IDocumentPageView, public IPageViewPaintHost {
    Q_OBJECT
public:
    // The private pasteboard type of page objects.
    static constexpr const char* kQUBPasteBoardType = "QUB Paste Board Type";
    // Command number of processCommand: that toggles full-screen mode.
    static constexpr int kFullScreenCommand = 17;

    // initWithFrame: the fields as initialised below, the controller's grid, safe-area and
    // tracker flags, and the view as drop window of the thumbnail lists.
    explicit QUBDrawView(QWidget* parent = nullptr);
    // dealloc.
    ~QUBDrawView() override;

    // ---- Set-up (QUBDrawView.cpp) ----
    // With a window: mouse moves tracked, the scroll view's clip view observed for bounds
    // changes, the scroll view's background not drawn.
    void awakeFromNib();
    void viewBoundsChanged();
    void updateRulers();
    void setPageSize(const platform::Size& size) override;
    bool isFlipped() const { return true; }
    bool acceptsFirstMouse() const { return true; }
    // The context menus from the window's interface (crop mode, objects); the view does not own
    // them.
    void setContextMenus(QMenu* cropMenu, QMenu* objectMenu);
    QMenu* cropContextMenu() const { return m_pCropContextMenu; }
    QMenu* objectContextMenu() const { return m_pObjectContextMenu; }
    // Renders the rectangle (page coordinates) at the zoom into a new bitmap, through the page
    // view's paint (drawRect:).
    QImage renderPage(const platform::Rect& rect, float zoom);
    // Renders the rectangle at the zoom as the page's final picture (the canvas, its border and
    // the objects), without any of the view's editing marks: selection, guides, grid, safe area,
    // quality marks, bar code place and caption. What the page prints as.
    QImage renderFinalPage(const platform::Rect& rect, float zoom);

    // ---- IPageViewPaintHost (the page paint, PageViewPainter) ----
    IUndoPageView& pageView() override { return *this; }
    IUndoPageDocument* paintDocument() override { return qubDocument(); }
    CAlbumManager* album() const override { return QUBDocument::album(); }
    platform::Rect visibleRect() const override;
    // The document's objects (Draw:nPage:Cliprect:): crop mode shows only the crop photo and the
    // crop frame; an object whose bitmap cannot be built is skipped for this drawing and stays on
    // the page.
    void drawObjects(const platform::Rect& clipRect) override;
    // The zoom of doZoomFitToScreen for the clip view as it is.
    float fitZoom() const;

    // ---- Mouse (QUBDrawViewMouse.cpp) ----
    void mouseDown(const pageview::ViewMouseEvent& event);
    void mouseUp(const pageview::ViewMouseEvent& event);
    void mouseMoved(const pageview::ViewMouseEvent& event);
    void mouseDragged(const pageview::ViewMouseEvent& event);
    void rightMouseDown(const pageview::ViewMouseEvent& event);
    void onMouseMove(const pageview::ViewMouseEvent& event, const platform::Point& point);
    void onMouseDrag(const pageview::ViewMouseEvent& event, const platform::Point& point);
    void onLButtonDown(const pageview::ViewMouseEvent& event, const platform::Point& point);
    void onLButtonUp(const pageview::ViewMouseEvent& event, const platform::Point& point);
    void onLButtonDblClk(const pageview::ViewMouseEvent& event, const platform::Point& point);
    // The event's location in page coordinates.
    platform::Point convertPoint(const pageview::ViewMouseEvent& event) const;
    // The cursor of the named image ("ARROW": the arrow), hot spot at the image's centre, as the
    // scroll area's document cursor; the window becomes key.
    void setCursor(const QString& imageName);

    // ---- Mouse tools: press and release, rotation, cursors, wheel (QUBDrawViewPress.cpp) ----
    // The document cursor the tools show: an index of the controller's cursor table, or one of
    // ToolSupport's toolkit cursors (arrow, open, closed and pointing hand).
    void showDocumentCursor(int cursor);
    int documentCursor() const { return m_documentCursor; }
    // The dashed orientation lines: ruler edges, centre lines, margin rectangle.
    void drawCenterGridLines() override;
    // The paint draws no position marks on the rulers and leaves the storyboard's thumbnail of a
    // new page as it is.
    void drawPosition() override {}
    void insertStoryboardPage(int, const QString&) override {}
    void selectStoryboardPage(int) override {}
    // The wheel over an unlocked selected photo zooms its picture; elsewhere the view scrolls.
    // True when the view used the event (it does not scroll then).
    bool scrollWheel(const QWheelEvent& event);
    // Command-= is the zoom-in button; true when the view took the key.
    bool performKeyEquivalent(const QKeyEvent& event);
    bool areaIntersectsObject(const platform::Rect& rect) const;
    static platform::Rect inflate(const platform::Rect& rect, double dx, double dy);
    // The guide press's pending edit of the current guide, recorded when the drag ends.
    void setPendingGuideEdit(std::unique_ptr<CMAction> action);
    // ---- Drag feedback (QUBDrawViewDragFeedback.cpp) ----
    // The pointer and the frame highlight while thumbnails are dragged over the page; the
    // answer is the drag operation (always copy, link, generic and private: 15).
    int draggingUpdated(pageview::DragSource source, const platform::Point& point);
    // The panel list the drag source belongs to (a source no page panel claims is a gallery).
    static pageview::DragSource dragSourceOf(const QObject* source);

    // ---- Keys (QUBDrawViewKeys.cpp) ----
    void keyDown(QKeyEvent& event);
    void keyUp(QKeyEvent& event);
    void DisbleQualityIndicator();
    // Escape: the current tool's gesture is cancelled and the select tool is back (crop and
    // rotation modes add their own leaving).
    void onCancelEdit() override;
    // The photo zoom commands: with one unlocked photo (not a clip art) selected in normal mode,
    // its picture zooms one step inside the frame.
    void onPhotoZoomIn();
    void onPhotoZoomOut();
    // The panels as they were before crop mode: gallery, template panel, storyboard, toolbar.
    void restorePanelsAfterCrop();

    // ---- Commands (QUBDrawViewCommands.cpp) ----
    void onDrawLine();
    void onDrawRect();
    void onDrawRoundRect();
    void onDrawEllipse();
    void onDrawSelect();
    void onSelectShapeFromMenu(int shape);
    void setButtonStates();
    void onContextMenu(const pageview::ViewMouseEvent& event);
    void onEditSwapPhotos();
    bool onUpdateEditSwapPhotos() const;
    void onShowInformation();
    void onPrepareSlides();
    void processCommand(int command);
    void processFullScreen();
    // The page's canvas as drawn on screen, without grid, safe area and selection
    // (QUBDrawViewImage.cpp).
    QImage getImage();
    // Deletes the selection as one undo step (onEditClear) and the current guide line
    // (onDeleteGrid:).
    void onEditClear();
    void onDeleteGrid();
    // The commands the page view answers itself by action name (the selector, e.g.
    // "onEditSwapPhotos:"); false for an action the view does not answer.
    bool performAction(const QString& action);
    // The designer's requests of the view's display and output, by name: redraw, rulers, frame,
    // zoom steps, print, export, e-mail and full screen.
    void redrawWholePage() { onUpdate(nullptr, 0, nullptr); }
    void printPage();
    void onExportImage();
    void onEmailImage();

    // ---- Hand-over to the editor and the enhancement tool (QUBDrawViewHandOver.cpp) ----
    // Hands the selected photos to the photo editor (EditorHandOver); they join the photos its
    // answers replace (those handed over before stay), whatever is selected or handed over later.
    // False when nothing was handed over.
    bool onOpenWithXOLEditor();
    // The photos handed to the editor that are still on the page and show a pair's first path
    // take its second, as one page edit (one undo step), the page marked changed and redrawn.
    // Answers the pairs that replaced a photo.
    using PhotoReplacement = std::pair<QString, QString>;
    std::vector<PhotoReplacement> replaceHandedOverPhotos(
        const std::vector<PhotoReplacement>& replacements);
    // A photo handed to the editor is still on the page: the editor's answer may replace it.
    bool awaitsEditor() const;
    // Hands the last selected photo to the enhancement tool: the page is saved first, the
    // hand-over file names the photo and the tool is started; the photo is the one the tool's
    // answer replaces, whatever is selected later. Nothing but the save for an empty selection or
    // a last object that is no photo; "Could not launch Jorv Enhancement" when the tool cannot be
    // started (or its hand-over file not written). True when the tool was started with the photo.
    bool onLassoMode();
    // A photo handed to the enhancement tool waits for the tool's end.
    bool awaitsEnhancement() const { return m_awaitsEnhancement; }
    // The enhancement tool ended and saved the photo handed over at savedPath (empty: it named no
    // usable file). The view waits no more; when the photo is still on the page and a path was
    // given, it takes that path as one page edit (one undo step; a path it shows already is only
    // drawn again from its file), the page marked changed, and the answer is (the photo's path
    // before, savedPath).
    std::optional<PhotoReplacement> replaceEnhancedPhoto(const QString& savedPath);

    // ---- Clipboard, delete, select all and z-order (QUBDrawViewClipboard.cpp) ----
    // Copy: the page window's title becomes the profile's "AlbmPageName" and the selection the
    // private pasteboard's contents. copy/onEditCopy, paste/onEditPaste and cut/onEditCut are
    // twins. Paste and paste at the clicked point (m_PtRightClkPastePoint) are one undo step each.
    void onEditCopy();
    void copy() { onEditCopy(); }
    void onEditPaste();
    void paste() { onEditPaste(); }
    void onRightClickPaste();
    void onEditCut();
    void cut() { onEditCut(); }
    void onEditDelete();
    void onEditSelectAll();
    bool onUpdateEditSelectAll() const;
    // Each moves the first selected object, as one undo step, or alerts when it cannot move.
    void onObjectMoveToFront();
    void onObjectMoveToBack();
    void onObjectMoveForward();
    void onObjectMoveBack();
    void CustomMoveFront() { onObjectMoveToFront(); }
    void CustomMoveBack() { onObjectMoveToBack(); }
    void CustomMoveForward() { onObjectMoveForward(); }
    void CustomMoveBackward() { onObjectMoveBack(); }

    // ---- Alignment (QUBDrawViewAlignment.cpp) ----
    // Modes: 0 left, 1 top, 2 right, 3 bottom edges and 17 centre points on the reference (the
    // last selected object); 4 and 5 centre the selection on the canvas vertically or
    // horizontally as a group. Records one move step unless m_nAddAction is 0 or a pending
    // action is unfinished; isUpdate redraws the whole view.
    void alignObjects(int mode, bool isUpdate);
    void onAlignHorizontalCenter();
    void onAlignVerticalCenter();
    void onObjectVerticalCenter() { alignObjects(4, true); }
    void onObjectHorizontalCenter() { alignObjects(5, true); }
    // The edges (left, top, right, bottom) or centres of the selection on the last selected one.
    void onObjectLeftAlign();
    void onObjectTopAlign();
    void onObjectRightAlign();
    void onObjectBottomAlign();
    void onAlignObCenter();
    // Sets m_nAddAction: 0 lets several moving commands form one undo step.
    void Lock_UnlockUndoAction(int value) { m_nAddAction = value; }
    // The selection's bounding box as left, top, right, bottom (four floats).
    void getBoundRectForPg(float* rect) const;
    // Toggles the profile entry "SafeAreaBasedAlignment" of "Preferences".
    void onAlignMenuWithinSafeArea();

    // ---- Page-relative placement (QUBDrawViewPlacement.cpp) ----
    // Each moves the selection as one group against the page, as one undo step.
    void pgLeft();
    void pgRight();
    void pgTop();
    void pgBottom();
    void pgTopLeft();
    void pgTopRight();
    void pgBottomLeft();
    void pgBottomRight();
    void pgCenterHV();
    void onPgLeftCenter();
    void onPgRightCenter();
    void onPgTopCenter();
    void onPgBottomCenter();

    // ---- Equal spacing (QUBDrawViewSpacing.cpp) ----
    // Each is one undo step and leaves nothing selected.
    void onEqualHorizontalSpace();
    void onEqualVerticalSpace();
    void onEqualSpacingHorizontalWhSafeArea();
    void onEqualSpacingVerticalWhSafeArea();
    void onEqualSpacingHorizontalWSafeArea();
    void onEqualSpacingVerticalWSafeArea();

    // ---- Guides (QUBDrawViewGuides.cpp; onDeleteGrid above) ----
    // Moves the current page guide to the album-wide list; no undo step.
    void onGridUniversal();

    // ---- Menu validation (QUBDrawViewValidation.cpp) ----
    bool pageEnable() const;
    // Enables the item by its action (the QAction's objectName holds the selector) and sets
    // its check mark where the table says; answers the state.
    bool validateMenuItem(QAction& item) const;
    // The state of the action's item; checked, when given, receives the check mark.
    bool validateAction(const QString& action, bool* checked = nullptr) const;
    bool onUpdateEditCopy() const;
    bool onUpdateEditPaste() const;
    bool onUpdateEditDelete() const;
    bool onUpdateEditCut() const;
    bool onUpdateCopyProperties() const;
    bool onUpdatePasteProperties() const;
    bool onUpdateClearProperties() const;
    bool onUpdateMultiSelect() const;
    bool onUpdateProByWidth() const;
    bool onUpdateResetRotation() const;
    bool onUpdateResetCrop() const;
    bool onUpdateCrop() const;
    bool onUpdatePhZmInOut() const;

    // ---- Update hints, selection, undo (QUBDrawViewSelection.cpp) ----
    // Hints: 0 everything, 1 the first object of the list, 2 every object of the list (null:
    // the selection), 3 objects that left the page.
    void onUpdate(QObject* sender, int hint, const undo::PaintObjList* objects);
    void InvalObj(const CPaintObj& object) override;
    bool isSelected(const CPaintObj* object) const override;
    void Deselect(const CPaintObj* object) override;
    void Remove(const CPaintObj* object) override;
    void select(const undo::PaintObjPtr& object, bool add) override;
    void selectWithInRect(const platform::Rect& rect, bool add);
    // The canvas rectangle of the document's canvas record (getBgRect:BGrect:).
    platform::Rect getBgRect(QUBDocument& document) override;
    static void persistRatio(const platform::Size& source, platform::Size& dest,
                             platform::Size* remainder);
    void moveSelection(const pageview::ViewKeyEvent& event);
    void onEditUndo();
    void onEditRedo();
    IUndoPageDocument* getActionTarget() override { return m_actionTarget; }
    void setActionTarget(IUndoPageDocument* target);
    void removeLastAction();
    CMAction* lastAction() const override { return m_lastAction; }
    void setLastAction(CMAction* action) override { m_lastAction = action; }
    bool canAddNewAction() const;
    QUBDocument* qubDocument() const override;
    QUBDrawWindowController* QUBWindowController() const { return m_WindowController; }
    void setQUBWindowController(QUBDrawWindowController* controller);
    void onInitialUpdate();
    void onActivateView(bool activate) override;
    bool isActive() const override { return m_bActive; }
    void setActive(bool active) { m_bActive = active; }
    int rotateMode() const { return m_rotate; }
    CRotateTracker* rotateTracker() const { return m_RotateTracker.get(); }
    void setFlagIsAddBtnClicked(bool clicked) { m_blIsAddBtnClicked = clicked; }

    // ---- IUndoPageView / IPageView ----
    undo::PaintObjList& selection() override { return m_selection; }
    const undo::PaintObjList& selection() const { return m_selection; }
    float zoomScale() const override { return QUBZoomView::zoomScale(); }
    platform::Rect bounds() const override { return QUBZoomView::bounds(); }
    void setNeedsDisplayInRect(const platform::Rect& rect) override;
    int selectionCount() const override { return int(m_selection.size()); }
    int undoRedoForZoom() const override { return m_nUndoRedoForZoom; }
    void setUndoRedoForZoom(int value) override { m_nUndoRedoForZoom = value; }
    void pushLastActionNumbers(int count) override;
    void setLastEditAction(int actionId, CPaintObj& object) override;
    void doLastAction() override;
    std::optional<platform::Rect> getShapeRectToCoverCropArea(const CPaintObj& photo) override;
    bool canPasteNative() const override;
    void pasteNative() override;
    void makeWindowKey() override;
    void redraw() override;
    void setNeedsDisplay() override { update(); }

    // ---- Photo placement (QUBDrawViewPhotoPlacement.cpp) ----
    // Kind texts: "Photo" (0), "Cliparts" (1), "Titles" (2); another text keeps a new photo's
    // default. Pictures are read with the own-format password. A picture that cannot be read
    // changes nothing and records nothing; the placing commands then answer null or NO.
    // A new photo of the picture dropped at the page point: fitted into the canvas (40 %), its
    // corner where the drag image's was; one undo step; selected alone.
    std::shared_ptr<CPaintPhoto> creatPlacePhoto(const QString& path, const QString& ObjectType,
                                                 const platform::Point& ptPos);
    // A new photo of the picture from the gallery, fitted into and centred on the canvas; its
    // step count is left to the caller while m_blIsAddBtnClicked is set.
    std::shared_ptr<CPaintPhoto> creatPlacePhoto(const QString& path, const QString& ObjectType);
    // Pictures placed from the gallery: place runs with a placer that puts pictures into photos
    // of the page and onto the page as new objects, and every action it recorded becomes one undo
    // step (none when it recorded nothing).
    void placePictures(const std::function<void(pageview::PicturePlacer&)>& place);
    // The picture becomes the current page's background photo (new, locked, behind everything,
    // or the existing ones take the picture), cropped to the canvas ratio; one step per photo.
    bool setPhotoAsBG(const QString& path, const QString& type);
    // The photo shows the picture, its crop centred and cut to the frame's ratio (a clip art in
    // gallery mode 1 takes the picture's size instead); records nothing, its callers do.
    void replaceDummyPhoto(CPaintPhoto& photo, const QString& szPhotoFileName) override;
    // The photo takes the picture and the frame (width, height, left, top; whole numbers); the
    // crop keeps its centre and takes the frame's ratio. Records nothing. NO, with nothing
    // changed, for an unreadable picture or a frame without area. The kind text is not used.
    bool setPhotoSize(CPaintPhoto& photo, const QString& fName, float baseWidth, float baseHeight,
                      float baseLeft, float baseTop, const QString& objType);
    // Applies the information panel's confirmed size and place to the selection and its
    // selected guide (onUpdatePhoto:lp:); one step of the edit actions it recorded.
    void onUpdatePhoto(const pageview::InfoPanelGeometry& geometry);

    // ---- Photo zoom and crop inside the frame (QUBDrawViewPhotoZoom.cpp) ----
    // One zoom step of the picture inside the frame: in for a positive scale, out for a
    // negative one; a run of steps in one direction is one undo step. A picture that no longer
    // covers its frame gets the covering crop instead.
    void ZoomInOutPhoto(CPaintPhoto& photo, float byScale);
    // Resets the crop of every selected photo, its frame showing the whole picture; no undo step.
    void onResetCrop();

    // ---- Property copy and paste (QUBDrawViewProperties.cpp) ----
    // Paste modes (m_SwitchOfCopyProp).
    static constexpr unsigned kPasteAll = 0;
    static constexpr unsigned kPasteAttributes = 1;
    static constexpr unsigned kPasteSize = 2;
    static constexpr unsigned kPasteHeight = 3;
    static constexpr unsigned kPasteWidth = 4;
    void onCopyProperties();
    void onPastePropertiesAll();
    void onPastePropertiesOFAttributes();
    void onPastePropertiesOfSize();
    void onPastePropertiesOfHeight();
    void onPastePropertiesOfWidth();
    // Pastes by m_SwitchOfCopyProp onto the selected objects of the source's class; one step.
    void onPasteProperties();
    // After "Yes", every effect and the rotation of the selected objects go; one step.
    void onClearProperties();
    // Validators of the controller's enhancement and cursor-position items.
    bool onUpdateLassoMode() const;
    bool onUpdateCurCursorPos() const;

    // ---- Same size and proportional size (QUBDrawViewSameSize.cpp) ----
    // Same-size modes.
    static constexpr int kSameWidth = 0;
    static constexpr int kSameHeight = 1;
    static constexpr int kSameBoth = 2;
    void onObjectSizeSameWidth();
    void onObjectSizeSameHeight();
    void onObjectSizeSameBoth();
    // Every selected object but the last takes the last one's width, height or both (photos
    // keep their picture's proportions by one dimension); one step.
    void makeSameSize(int mode);
    // Out-of-proportion photo frames take their picture's proportions; no undo step.
    void onProByWidth();

    // ---- Crop and rotation modes (QUBDrawViewCropMode.cpp) ----
    // The context menu's choice of the crop object: the photo (m_blMenu 1) or the frame (0).
    void onSelectPhotoInCrop();
    void onSelectCropInCrop();
    // In crop mode: the photo (0) or the frame (1) becomes the only selected, movable object; the
    // other is locked.
    void selectObjInCrop(int choice) override;
    // Every selected object loses its rotation; no undo step.
    void onCropResetRotation();
    // Leaves crop mode exactly as a click on the gallery's crop button.
    void onExitCrop();
    // Leaves crop mode with the crop applied (Return, and "Yes" to the crop button's question):
    // the panels come back and the photo stays selected.
    void applyCropOnReturn();
    // Rotation mode for the single selected object (not a line): the rotation handle is placed
    // and the step's edit action stays pending as the last action until the handle's drag ends
    // (the tool completes it with doLastAction).
    void onSetRotationMode();

    // ---- Drops (QUBDrawViewDrop.cpp) ----
    // The private drag type of thumbnails dragged from the designer's lists ("Cover").
    static constexpr const char* kCoverDragType = platform::kCoverDragType;
    // The answer to a drag entering the view (draggingEntered:): no action without the "Cover"
    // type, else every action, with the deny cursor where the drop can do nothing.
    Qt::DropActions draggingEntered(const QMimeData* data, const QObject* source);
    void draggingExited();
    // The drop's work is done by onDropImage, which the panel that owns the list calls.
    bool performDragOperation() { return true; }
    // The drop of the thumbnail at userInfo's "INDEX" (onDropImage:), at the mouse location and
    // with the command key of the current event; the second form is told both.
    void onDropImage(const QVariantMap* userInfo);
    void onDropImage(const QVariantMap* userInfo, const platform::Point& dropPoint,
                     bool commandKey);
    // Picture files dropped from a file manager at the page point: the first as a dragged gallery
    // photo, the others as new photos beside it; a file that is no picture says so.
    void onDropFiles(const QStringList& files, const platform::Point& dropPoint, bool commandKey);
    // The local files of a list of file addresses whose extension names a picture format.
    static QStringList droppedPictureFiles(const QMimeData* data);

    // ---- Album Save As (QUBDrawViewSaveAs.cpp) ----
    // Gives the open album a new name and place through the application controller, which runs
    // the save panel and copies the page files.
    void onAlbumSaveAs();

    // ---- Fields (in the declared order of the page view) ----
    QString g_strPageNameBforeCopy;
    platform::Point startPt;
    platform::Point startOrigin;
    bool bIsSpaceBarPressed = false;
    bool bl_EditMode = false;
    unsigned m_prevDropEffect = 0;
    bool redraw_ = true;
    bool locked = false;
    bool bcurve = false;
    bool blBezier = false;
    short m_blMenu = -1;
    std::uint32_t m_gridColor = 0x00ff00;
    std::uint32_t m_lineColor = 0x000000;
    std::uint32_t m_fillColor = 0x404040;
    std::uint32_t m_textColor = 0x000000;
    std::uint32_t m_clrDefault = 0;
    std::uint32_t m_clrUnitsTextColor = 0xffffff;
    bool m_bActive = false;
    bool m_bGrid = false;
    int m_bShowFlux = 0;
    int nHand = 0;
    bool m_blObjSelect = false;
    int m_nLocalGroupId = 0;
    bool m_blBothSelected = false;
    platform::Point m_PtRightClkPastePoint;
    platform::Point m_RefPoint;
    int m_nAddAction = 1;
    int oFlagRotationBtnState = 0;
    bool oFlagGalleryMode = false;
    bool m_blIsAddBtnClicked = false;
    bool m_blIsTemplateUndo = false;
    QString m_szTemp;
    unsigned m_SwitchOfCopyProp = 0;
    bool iSCopyProperties = false;
    platform::Rect m_clearRect;
    bool iSPasteProperties = false;
    platform::Point m_CurrentPoint;
    int m_rotate = 0;
    bool m_blRotateFlag = false;
    platform::Point m_lbPoint;
    int n_Copies = 0;
    platform::Rect m_rcHorPosRect;
    platform::Rect m_rcVerPosRect;
    int m_nUndoRedoForZoom = -1;
    // The fields the page paint reads and changes: m_bSelPhotoA, m_bFirstInstance, m_bOnlineRot,
    // the rubber band mc_NetSelection, the trim bands and the tool-tip tags.
    pageview::PageViewPaintState paintState;
    // A slice of the copies' making is queued (one chain of slices at a time).
    bool m_copySliceQueued = false;

    // The object whose properties Copy Properties took, shared by every page view.
    static undo::PaintObjPtr& propertySource();

signals:
    // The view drew the page (tests and the rulers' position marks follow it).
    void pageDrawn();

protected:
    void paintEvent(QPaintEvent* event) override;
    // One slice of the copies a zoom step wants made (a frame's worth, so that input is answered
    // between slices); the sharp repaint once they are all made.
    void prepareCopiesSlice();
    void mousePressEvent(QMouseEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;
    void mouseMoveEvent(QMouseEvent* event) override;
    void keyPressEvent(QKeyEvent* event) override;
    void keyReleaseEvent(QKeyEvent* event) override;
    bool focusNextPrevChild(bool next) override;
    void dragEnterEvent(QDragEnterEvent* event) override;
    void dragMoveEvent(QDragMoveEvent* event) override;
    void dragLeaveEvent(QDragLeaveEvent* event) override;
    void dropEvent(QDropEvent* event) override;
    void wheelEvent(QWheelEvent* event) override;

private:
    // The key table's Tab cycling.
    void cycleWithTab(bool backwards);
    bool cycleGuideLines();
    // Crop mode's cancel, and the page windows back in the Window menu after crop mode.
    void cancelCropMode(QUBDocument& document);
    void putPageWindowsBackInWindowMenu();
    // The drop's kinds (QUBDrawViewDrop.cpp).
    void dropFavouritePhoto(QUBDocument& document, const QString& path,
                            const platform::Point& point);
    void dropPhotoOrClipArt(QUBDocument& document, const QString& path,
                            const platform::Point& point, int galleryMode, bool commandKey);
    void dropFrameOrMask(QUBDocument& document, const QString& path, const platform::Point& point,
                         int galleryMode);
    void dropBackground(QUBDocument& document, const platform::Point& point,
                        const QVariantMap* userInfo, bool bigGallery);
    // The drag cursor pushed while a drag is over the view.
    void pushDragCursor(Qt::CursorShape shape);
    void popDragCursor();
    // The shape-tool commands' shared steps.
    void chooseShapeTool(int button, int profileShape, int drawShape, const QString& cursor);
    // Pops up a menu at the event (no menu in a test that answers menus).
    void popUpMenu(QMenu* menu, const pageview::ViewMouseEvent& event);
    // One zoom step of the single selected photo's picture (positive in, negative out).
    void zoomSelectedPhoto(float scale);
    // The current tool, or null.
    static class CDrawTool* currentTool();
    // The guide line the active album page has selected, or null.
    static std::shared_ptr<GridLine> currentGuideLine();
    // The page's own reference to the object, or null when it is not on the view's page.
    undo::PaintObjPtr pageEntry(const CPaintObj& object) const;
    // The photo commands' redraw of the photo with hint 1.
    void redrawObject(const undo::PaintObjPtr& object);
    // The press and release steps of the guides, the rotation end and the empty texts.
    bool pressOnGuides(const platform::Point& point);
    void removeEmptyTexts();
    bool releaseOnRuler(const platform::Point& point);
    void endGuideDrag(const platform::Point& point);
    void endRotation(const pageview::ViewMouseEvent& event, const platform::Point& point);
    void updateFlipTemplateButton();
    // The ruler bands (page coordinates): top and left strips of the visible rectangle.
    platform::Rect topRulerBand() const;
    platform::Rect leftRulerBand() const;
    // Whether the page point lies on both rulers as they last drew: the ruler rectangles are in
    // their own widgets' coordinates, so the point is carried into each ruler first.
    bool onBothRulers(const platform::Point& point) const;
    // The photos take their new files as one page edit (one undo step), redrawn, the page marked
    // changed.
    void replacePhotoFiles(const std::vector<std::pair<undo::PaintObjPtr, QString>>& changes);
    // A command the page view answers by selector name.
    using NamedCommand = std::pair<const char*, void (QUBDrawView::*)()>;
    // Runs the command the table names for the action, when the menu validation allows it unless
    // validated is false; false when the table does not name the action.
    bool runNamedCommand(const QString& action, std::span<const NamedCommand> commands,
                         bool validated = true);
    // The designer's display and output requests: they run in every edit mode.
    bool performDisplayAction(const QString& action);
    // Layout commands: the selector table, the move step, the shared procedures.
    bool performLayoutAction(const QString& action);
    void recordMoveStep();
    void recordMoveStepIfAllowed();
    void alignCentreLines(bool horizontal);
    void placeSelection(pageview::layout::Placement placement, bool onCurrentDocument);
    void spaceEqually(bool vertical, pageview::layout::SpacingSpan span);
    void refreshInfoPanelValues();
    void pasteIntoPage(bool atClickedPoint);
    void moveInZOrder(bool toEnd, bool front);
    QString pageWindowTitle() const;

    IUndoPageDocument* m_actionTarget = nullptr;
    CMAction* m_lastAction = nullptr;
    // The edit action of setLastEditAction until doLastAction records it.
    std::unique_ptr<CMAction> m_pendingEdit;
    std::unique_ptr<CRotateTracker> m_RotateTracker;
    // Mouse tools: the guide press's pending edit and the document cursor shown.
    std::unique_ptr<CMAction> m_pendingGuideEdit;
    int m_documentCursor = -1;
    QUBDrawWindowController* m_WindowController = nullptr;
    undo::PaintObjList m_selection;
    // The photos handed to the editor and the one handed to the enhancement tool, held weakly:
    // one deleted meanwhile is not brought back.
    std::vector<std::weak_ptr<CPaintObj>> m_photosAtEditor;
    std::weak_ptr<CPaintObj> m_photoAtEnhancement;
    bool m_awaitsEnhancement = false;
    QPointer<QMenu> m_pCropContextMenu;
    QPointer<QMenu> m_pObjectContextMenu;
    const QString m_pQUBPasteBoardType = QString::fromLatin1(kQUBPasteBoardType);
    bool m_dragCursorPushed = false;
};
