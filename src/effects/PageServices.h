// What the helpers of this library ask of the page document, its page view and the page objects
// (the designer's QUBDocument, QUBDrawView and CPaintObj), as narrow interfaces that those
// subsystems install.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QString>

#include <memory>
#include <optional>

// The page object and the page canvas record of the page object model; this library only passes
// them through.
class CPaintObj;
class CCanvasData;

// The page view (QUBDrawView). Used on the GUI thread.
class IPageView {
public:
    virtual ~IPageView() = default;
    // It is the active page view.
    virtual bool isActive() const = 0;
    virtual bool isSelected(const CPaintObj* object) const = 0;
    // 1.0 at 100 %.
    virtual float zoomScale() const = 0;
    // Marks the rectangle (page coordinates) for redrawing.
    virtual void setNeedsDisplayInRect(const platform::Rect& rect) = 0;
    // The number of selected objects (m_selection).
    virtual int selectionCount() const = 0;
    // The zoom-undo counter m_nUndoRedoForZoom, which the object hit test resets.
    virtual int undoRedoForZoom() const = 0;
    virtual void setUndoRedoForZoom(int value) = 0;
    // Undo entry of the page editing commands: adds a step of count actions to the undo count
    // stack (pushLastActionNumbers), makes a new edit action (CEditAction) of the object with
    // the id its last action, taking the object's state before the edit, and completes that
    // action with the state after the edit (the action's Do).
    virtual void pushLastActionNumbers(int count) = 0;
    virtual void setLastEditAction(int actionId, CPaintObj& object) = 0;
    virtual void doLastAction() = 0;
    // A crop rectangle of the photo, in picture pixels, that makes its picture cover its frame
    // again (getShapeRectToCoverCropArea:); none when the view cannot tell.
    virtual std::optional<platform::Rect> getShapeRectToCoverCropArea(const CPaintObj& photo) = 0;
    // The view's bounds, in page coordinates.
    virtual platform::Rect bounds() const = 0;
    // Whether what is drawn through it goes to the page window. A picture of the page (a page
    // file, a print, a mailed picture, a thumbnail, a slide) is drawn through a view that does not:
    // such a drawing leaves the page window's copies of its drawings and its redraws alone.
    virtual bool drawsOnScreen() const { return true; }
    // Gives the path the view's dashed guide style: line width 1 / zoom, dash 4 / zoom on and
    // 5 / zoom off, phase 0 (drawDashLine:). A zoom of 0 counts as 1. Shared by every view.
    void drawDashLine(platform::BezierPath& path) const;
};

// A page document (QUBDocument): its window controller's page view and its canvas record.
class IPageDocument {
public:
    virtual ~IPageDocument() = default;
    // The page view, or null; the document keeps ownership.
    virtual IPageView* drawView() = 0;
    // The page canvas size (CCanvasData getCanvasSize:).
    virtual platform::Size getCanvasSize() const = 0;
    // The canvas rectangle of the page (CCanvasData getCanvasRect): the canvas size centred on
    // the origin.
    platform::Rect getCanvasRect() const;
    // The page's top-left corner in page coordinates, whose origin is the page centre
    // (getImageOrigin).
    platform::Point getImageOrigin() const;
    // The canvas DPI (CCanvasData getDPI); 0 while unknown.
    virtual int getDPI() const = 0;
    // The edit mode: 0 normal, 1 crop mode, 2 lasso mode.
    virtual int getEditMode() const = 0;
    // The document has unsaved changes (isDocumentEdited).
    virtual bool isDocumentEdited() const = 0;
    // Writes the page to the path (onSaveDocument:); false when the page file could not be
    // written.
    virtual bool onSaveDocument(const QString& path) = 0;
    // The save's follow-up: refreshes the storyboard thumbnail (onSaveDocument2:).
    virtual bool onSaveDocument2(const QString& path) = 0;
    // The toolkit's change count: 0 marks the document edited, 2 clean (updateChangeCount:).
    virtual void updateChangeCount(int change) = 0;
    // The document's canvas record, or null; the document keeps ownership.
    virtual CCanvasData* canvasData() = 0;
    // The number of photos on the page (getNoOfPhotos).
    virtual int getNoOfPhotos() const = 0;
    // The document's title (szFileTitle).
    virtual void setFileTitle(const QString& title) = 0;
    // Closes the document and its window (onCloseDocument).
    virtual void onCloseDocument() = 0;
    // Moves and scales the page objects from the old page size to the new one and marks the
    // document edited (rearrangeAllObjsForNewPageSize:newSize:).
    virtual bool rearrangeAllObjsForNewPageSize(const platform::Size& oldSize,
                                                const platform::Size& newSize)
        = 0;
    // Reads (blstore NO) or writes the page's pixel side file at the path
    // (readWriteImageDataInDocFile1:blstore:).
    virtual void readWriteImageDataInDocFile1(const QString& path, bool blstore) = 0;
};

// Opens album pages into new documents: a new page document with a new canvas record, filled
// from the page file at the path. The result of the read is not examined; null only where no
// document can be made at all.
class IPageDocumentFactory {
public:
    virtual ~IPageDocumentFactory() = default;
    virtual std::unique_ptr<IPageDocument> openPageDocument(const QString& path) = 0;
};

// The shared document controller.
class IDocumentController {
public:
    virtual ~IDocumentController() = default;
    // The current page document, or null when no page is open; the controller keeps ownership.
    virtual IPageDocument* currentDocument() = 0;
};

// What the helpers read of a page object.
class IPageObjects {
public:
    virtual ~IPageObjects() = default;
    // The rectangle of the page view that the object paints, effects included
    // (getObjPaintRect).
    virtual platform::Rect getObjPaintRect(const CPaintObj& object) const = 0;
    // The picture path of a photo object (CPaintPhoto getPhotoFileName); empty for every other
    // kind of object.
    virtual std::optional<QString> getPhotoFileName(const CPaintObj& object) const = 0;
};

// The installed services; null until their subsystems install them. Thread-safe.
class PageServices {
public:
    static void installDocumentController(std::shared_ptr<IDocumentController> controller);
    static std::shared_ptr<IDocumentController> documentController();
    static void installPageObjects(std::shared_ptr<IPageObjects> objects);
    static std::shared_ptr<IPageObjects> pageObjects();
    static void installDocumentFactory(std::shared_ptr<IPageDocumentFactory> factory);
    static std::shared_ptr<IPageDocumentFactory> documentFactory();
    // The current page document, or null (no controller installed, or no page open).
    static IPageDocument* currentDocument();
};
