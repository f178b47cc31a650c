// The document of one album page: its canvas record, its page objects in z-order and its edit mode;
// it opens and saves the page file with its pixel side file (".xbi") and thumbnail trailer.
// One class over several sources: QUBDocument.cpp (life, object list, accessors),
// QUBDocumentOpen.cpp (new page, open), QUBDocumentSave.cpp (save, close), QUBDocumentSideFile.cpp,
// QUBDocumentThumbnail.cpp, QUBDocumentChecks.cpp (missing files, disk space, image types),
// QUBDocumentCrop.cpp (crop mode), QUBDocumentArrange.cpp (page resize, mirrored arrangement).
// This header is the one place the page's other parts (drawing, crop mode, resize) extend.
#pragma once

#include "pageview/DocumentServices.h"

#include "QUBArchiving/IPageArchiveDocument.h"
#include "UndoManager/IUndoPageDocument.h"

#include "platform/Archive.h"
#include "platform/Color.h"
#include "platform/Document.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdint>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <vector>

class CAlbumManager;
class CCanvasData;
class CPaintObj;
class CPaintPhoto;
class CPaintShape;
class GridLine;
class QUBDocument;
class QUBMacCMBitmap;

// The page view as its document asks it (QUBDrawView implements it).
class IDocumentPageView : public IUndoPageView {
public:
    // Takes the object out of the selection (Remove:) / deselects it (Deselect:).
    virtual void Remove(const CPaintObj* object) = 0;
    virtual void Deselect(const CPaintObj* object) = 0;
    // The background rectangle of the document's page in the view (getBgRect:BGrect:).
    virtual platform::Rect getBgRect(QUBDocument& document) = 0;
    // The page size that zoom and scrolling use (setPageSize:).
    virtual void setPageSize(const platform::Size& size) = 0;
    // Marks the whole view for redisplay (setNeedsDisplay:).
    virtual void setNeedsDisplay() = 0;
    // Replaces a photo's picture with a placeholder (replaceDummyPhoto:szPhotoFileName:).
    virtual void replaceDummyPhoto(CPaintPhoto& photo, const QString& szPhotoFileName) = 0;
    // Crop mode: makes the crop photo (0) or the crop frame (1) the object being edited
    // (selectObjInCrop:), and cancels crop mode, restoring the photo (onCancelEdit).
    virtual void selectObjInCrop(int choice) = 0;
    virtual void onCancelEdit() = 0;
};

namespace pageview {

// What a page window opens: the page file at path, or a new page when isNew (an imported page is
// read from path all the same). The default is a new page.
struct PageOpening {
    QString path;
    bool isNew = true;
};

// Where a page made without a window joins the open album: at index, as a page new to the album
// (isNew: the album's page list grows) or in the place of the page listed there.
struct NewPageOpening {
    int index = 0;
    bool isNew = true;
};

} // namespace pageview

// The page window's controller (QUBDrawWindowController implements it); owned by the document.
class IDrawWindowController : public platform::WindowController {
public:
    // The window's page view, or null.
    virtual IDocumentPageView* drawView() = 0;
};

class QUBDocument : public platform::Document, public IUndoPageDocument {
public:
    // The page-window maker of makeWindowControllers (the page window installs it); the window
    // loads the page the opening names.
    using WindowControllerMaker = std::function<std::unique_ptr<IDrawWindowController>(
        QUBDocument&, const pageview::PageOpening&)>;
    static void installWindowControllerMaker(WindowControllerMaker maker);

    // The open album the documents belong to, as the document host holds it, or null (no host,
    // no album); and whether the application edits templates.
    static CAlbumManager* album();
    static bool templateMode();

    // The typed route back from the page interface the lower floors hand around: the page
    // document of this class that a page interface is, found among the page documents alive (no
    // cast); null for null or for another kind of page document. Thread-safe.
    static QUBDocument* fromPage(IPageDocument* page);
    static const QUBDocument* fromPage(const IPageDocument* page);
    // The current page document (PageServices::currentDocument()) as this class, or null.
    static QUBDocument* current();

    // Edit modes (m_nDocumentEditMode).
    static constexpr int kNormalMode = 0;
    static constexpr int kCropMode = 1;
    static constexpr int kLassoMode = 2;
    // A page file with this document version has no side file.
    static constexpr int kNoSideFileVersion = -111;
    // Free bytes at or below which the disk counts as full.
    static constexpr double kDiskFullBytes = 249030.0;
    // The thumbnail trailer's tag and its closing size.
    static constexpr const char* kTrailerTag = "DVN_PRJ_13";
    static constexpr int kThumbnailSide = 100;
    static constexpr int kTemplatePreviewSide = 200;

    // init: the fields' first values; registers the document as an undo target of the global
    // undo manager with the default notifier and the "UndoLevel" capacity (default 1000).
    QUBDocument();
    // dealloc: drops the undo target, its step counts, the objects and the canvas record.
    ~QUBDocument() override;

    // ---- Life cycle and persistence ----
    // Creates the page window through the installed maker (none without a maker); loaded, the
    // window reads the page of the opening into the document, or makes a new page.
    void makeWindowControllers(const pageview::PageOpening& opening = {});
    // The toolkit's data reading and writing is not used.
    QByteArray dataRepresentationOfType(const QString& type) const;
    bool loadDataRepresentation(const QByteArray& data, const QString& type);
    // A new empty page of the open album; NO without an album. It joins the album at the
    // designer's current page, new to the album when the designer says so.
    bool onNewDocument();
    // The same, joining the album where the opening says (the maker hands it down).
    bool onNewDocument(const pageview::NewPageOpening& opening);
    // Reads the page file. A missing file or one the reader rejects gives an empty page marked
    // edited, and the user is told; opening never writes (the first save keeps a rejected file
    // aside).
    bool onOpenDocument(const QString& path);
    // Writes the page file with its trailer in one step, then the side file. NO when the page
    // file was not written (the document then stays edited with its undo history).
    bool onSaveDocument(const QString& path) override;
    bool onSaveDocument2(const QString& path) override;
    void customSave(const QString& path);
    void onFileSave();
    void setModifiedFlag(bool flag) { m_bModified = flag; }
    // Answers through shouldClose (canCloseDocumentWithDelegate:shouldCloseSelector:contextInfo:);
    // without a callback nothing happens.
    void canCloseDocumentWithDelegate(const std::function<void(QUBDocument&, bool)>& shouldClose);
    void onCloseDocument() override;
    // Lets the page window go (myController with it), then closes as every document does.
    void close() override;
    void clearDocData();
    // The unkeyed archive form (encodeWithCoder:, initWithCoder:).
    void encodeWithCoder(platform::ArchiveWriter& coder);
    static std::unique_ptr<QUBDocument> initWithCoder(platform::ArchiveReader& coder,
                                                      bool thmbGeneration = false);
    // NO for everything while in crop mode.
    bool validateUserInterfaceItem() const { return m_nDocumentEditMode != kCropMode; }

    // ---- Object list (m_objects, index 0 the bottom) ----
    undo::PaintObjList& getObjects() override { return m_objects; }
    const undo::PaintObjList& getObjects() const { return m_objects; }
    void setObjects(undo::PaintObjList objects) { m_objects = std::move(objects); }
    std::shared_ptr<CCanvasData> getCanvasData() override { return m_pCanvasData; }
    void setCanvasData(std::shared_ptr<CCanvasData> canvas) { m_pCanvasData = std::move(canvas); }
    void Add(const undo::PaintObjPtr& object, bool p_blShouldAddHead) override;
    // Inserts directly below pAfter (found by equality); appends without pAfter.
    void Add(const undo::PaintObjPtr& object, const CPaintObj* pAfter);
    bool Remove(const CPaintObj* object) override;
    bool removeObjectFromList(const CPaintObj* object) override;
    // Hit test: the topmost object under the point, or null.
    undo::PaintObjPtr objectAt(const platform::Point* point) const;
    undo::PaintObjPtr findObjectAfter(const CPaintObj* object, int last) const;
    int getNoOfPhotos() const override;
    bool isDocumentEmpty() const { return m_objects.empty(); }
    // NSMutableArray(objectOperations).
    static void insertBefore(undo::PaintObjList& list, const undo::PaintObjPtr& object, int pos);
    static void insertAfter(undo::PaintObjList& list, const undo::PaintObjPtr& object, int pos);

    // ---- Accessors ----
    int getEditMode() const override { return m_nDocumentEditMode; }
    void setEditMode(int mode) { m_nDocumentEditMode = mode; }
    platform::Color getPaperColor() const { return m_paperColor; }
    void setPaperColor(const platform::Color& color) { m_paperColor = color; }
    int getCurrentPage() const { return m_nCurrentPage; }
    void setCurrentPage(int page) { m_nCurrentPage = page; }
    void setPageCnt(int count) { iPageCount = count; }
    int getPageCnt() const { return iPageCount; }
    int docVersion() const { return m_nDocVersion; }
    void setDocVersion(int version) { m_nDocVersion = version; }
    bool isFirst() const { return m_blIsFirst; }
    bool templateFlag() const { return m_blTemplateFlag; }
    void setTemplateFlag(bool flag) { m_blTemplateFlag = flag; }
    bool isImport() const { return m_blIsImport; }
    void setIsImport(bool import) { m_blIsImport = import; }
    void setThmbGeneration(bool generation) { m_blThmbGeneration = generation; }
    QString fileTitle() const { return szFileTitle; }
    void setFileTitle(const QString& title) override { szFileTitle = title; }

    // ---- The window and its view ----
    // The page window made by makeWindowControllers (myController), or null once it closed.
    IDrawWindowController* getWindowController() const;
    IDocumentPageView* drawView() override;

    // ---- Guide lines of the active album page ----
    void addGridLine(const std::shared_ptr<GridLine>& guide) override;
    void removeGridLine(const GridLine* guide) override;

    // ---- Checks ----
    void replaceWithHVPhoto();
    // Format code of an extension (case-insensitive): bmp 1, gif 2, jpg 3, png 4, tif 5, tga 6,
    // dvf 7, quc 9, jrv 10, anything else 0.
    static int getImageType(const QString& extension);
    bool isValidDoc(const QString& pageName);
    bool isDiskFull() const;

    // ---- Page geometry (the page view's bookkeeping) ----
    void computePageSize();

    // ---- Crop mode (QUBDocumentCrop.cpp) ----
    // Enters crop mode for a photo of the page (changeToCropMode:pos:; pos is not used): the
    // undo history is dropped, the photo shows its whole picture and the crop frame lies over it.
    void changeToCropMode(CPaintPhoto& photo, int pos = 0);
    // Leaves crop mode and applies the crop as one undo step; nothing in normal mode. When the
    // photo's picture cannot be loaded the user is told and crop mode is cancelled instead (the
    // photo as it was, the frame gone).
    void updateCroppedPhoto();

    // ---- Page resize and mirrored arrangement (QUBDocumentArrange.cpp) ----
    // Scales every object from the old page size to the new one, places a one-page arrangement
    // on the half of a spread the template panel chose and refits photos whose frame
    // proportions changed; no undo step; marks the document edited. Picture sizes come from the
    // pictures' headers.
    bool rearrangeAllObjsForNewPageSize(const platform::Size& oldSize,
                                        const platform::Size& newSize) override;
    // Mirrors every object about the page's centre line, left-right (vertical NO) or top-bottom,
    // and swaps the halves of a spread's background, as one undo step. Nothing without a view.
    void flipTheObjectArrangements(bool vertical);

    // ---- Page side file ----
    // The side file of a page file: its path without extension plus "IDS_BINARYFILE_EXT".
    static QString sideFilePath(const QString& pagePath);
    // Reads (blstore NO) or writes the side file at the path. Writing answers NO when the file
    // could not be written (the previous one is then unchanged).
    void readWriteImageDataInDocFile1(const QString& path, bool blstore) override;
    bool readWriteImageDataInDocFile(const QString& path, bool blstore);

    // ---- Thumbnail trailer ----
    // The page's 100 x 100 thumbnail as the trailer stores it (blue, green, red; fold line on
    // panoramic spreads), and for a template page the JPEG preview beside the page file; null
    // when the page cannot be composed.
    std::unique_ptr<QUBMacCMBitmap> makePageThumbnail(const QString& path);
    // The trailer bytes for a file whose own data ends at trailerStart: the 100 x 100, 24-bit
    // thumbnail, the header of a page of the canvas size (truncated to whole pixels) at the
    // resolution, the trailer's start and the tag. Page files pass their canvas and DPI; a
    // slide-show thumbnail file passes the active page's canvas and its own resolution.
    static QByteArray thumbTrailer(const QUBMacCMBitmap& thumbnail, platform::Size canvas,
                                   int resolution, std::uint64_t trailerStart);
    // The trailer of this page for a page file whose XML ends at trailerStart.
    QByteArray thumbTrailer(const QUBMacCMBitmap& thumbnail, std::uint64_t trailerStart) const;
    // Appends the trailer to the page file (flag 1; any other flag does nothing and answers YES).
    // The file is replaced in one step.
    bool writeThumbImageInDocFile(const QString& path, int LoadSaveFlag);
    void updatePageThumb(const QString& path, const QUBMacCMBitmap* thmBmp);

    // ---- IPageDocument ----
    platform::Size getCanvasSize() const override;
    int getDPI() const override;
    bool isDocumentEdited() const override { return platform::Document::isDocumentEdited(); }
    void updateChangeCount(int change) override { platform::Document::updateChangeCount(change); }
    CCanvasData* canvasData() override { return m_pCanvasData.get(); }

    // The document as the page-file writer and reader see it.
    IPageArchiveDocument& archiveDocument() { return m_archiveDocument; }

    // ---- Fields (the names the page's other parts share) ----
    // The page window the document shows itself in (its first window controller, which the
    // document owns), or null.
    IDrawWindowController* myController = nullptr;
    bool m_bModified = false;
    bool m_blThmbGeneration = false;
    bool bMouseDown = false;
    int m_nDocVersion = 0;
    bool m_blDrwCenterLine = false;
    int m_nMapMode = 8;
    int m_nCurrentPage = 1;
    bool m_blShouldSerialiseFull = false;
    int m_nDocumentEditMode = kNormalMode;
    int m_ObjPosition = 0;
    platform::Color m_paperColor{0.0, 0.0, 0.0, 0.0};
    bool m_blIsImport = false;
    CPaintObj* tempObj = nullptr;
    undo::PaintObjList m_objects;
    undo::PaintObjList m_TempObjs;
    std::shared_ptr<CCanvasData> m_pCanvasData;
    QString szFileTitle;
    // Crop mode: the copy of the cropped photo, the photo and the crop rectangle.
    std::shared_ptr<CPaintPhoto> m_Photo;
    CPaintPhoto* m_CropPhoto = nullptr;
    std::shared_ptr<CPaintShape> m_CropRect;
    // The crop session's start: the photo's base rectangle and lock (the controller's rcB4Reset
    // and m_blIsPhotoLock, kept with the page whose crop they belong to).
    platform::Rect rcB4Reset;
    bool m_blIsPhotoLock = false;
    // The object information panel was shown as crop mode began (the crop command hides it):
    // leaving crop mode shows it again, and only then.
    bool m_blInfoPanelShownB4Crop = false;
    bool m_blIsFirst = true;
    bool m_blTemplateFlag = false;
    int m_nImageEnhancementMode = 0;
    int m_iOldTemplatePos = -2;
    int iPageCount = -1;

private:
    // The IPageArchiveDocument face of the document.
    class ArchiveFace : public IPageArchiveDocument {
    public:
        explicit ArchiveFace(QUBDocument& document)
            : m_document(document)
        {
        }
        int docVersion() const override { return m_document.m_nDocVersion; }
        void setDocVersion(int version) override { m_document.m_nDocVersion = version; }
        platform::Color getPaperColor() const override { return m_document.m_paperColor; }
        void setPaperColor(const platform::Color& color) override
        {
            m_document.m_paperColor = color;
        }
        int getCurrentPage() const override { return m_document.m_nCurrentPage; }
        void setCurrentPage(int page) override { m_document.m_nCurrentPage = page; }
        CCanvasData* getCanvasData() override { return m_document.m_pCanvasData.get(); }
        std::optional<std::vector<CPaintObj*>> getObjects() override;
        void Add(std::unique_ptr<CPaintObj> object, bool p_blShouldAddHead) override;

    private:
        QUBDocument& m_document;
    };

    void clearUndoHistory();
    void setNewPageBackground();
    // The new page's life: joins the album at the opening, or where the designer says without one.
    bool makeNewPage(const std::optional<pageview::NewPageOpening>& opening);
    void registerWithAlbum(bool newDoc);
    void registerWithAlbum(int index, bool newDoc);
    void updatePanels(bool opened);
    void adjustOpenedPageSize();
    void repairTextureFills();
    bool readSideFile(std::FILE* stream);
    bool writeSideFile(std::FILE* stream);
    // A missing page file, or one the reader rejected (missing NO): the user is told and the
    // page starts empty and edited; nothing is written.
    bool openEmptyInstead(const QString& path, bool missing);
    // The first free name beside a rejected page file that keepRejectedFileAside would give it.
    static QString asideNameForRejectedFile(const QString& path);
    // Before the page is saved over the file the reader rejected: moves that file aside (its
    // bytes kept). True when there is nothing to keep or it was kept.
    bool keepRejectedFileAside(const QString& path);
    // The page XML and its trailer in one step; false when the page file was not replaced.
    bool writePageFile(const QString& path, std::unique_ptr<QUBMacCMBitmap>& thumbnail);
    void refreshStoryboardItem(const QString& path, int index, bool makeNewThumb);
    std::vector<CPaintObj*> objectPointers() const;
    // Crop mode's steps.
    void makeCropFrame(CPaintPhoto& photo);
    void applyCrop(CPaintPhoto& photo, const platform::Rect& P, const platform::Rect& C,
                   const platform::Size& W);

    ArchiveFace m_archiveDocument{*this};
    // The page file the reader rejected when this page opened empty instead; kept aside by the
    // first save over it.
    QString m_rejectedPageFile;
};
