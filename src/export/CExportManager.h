// The page composition (CExportManager): one album page into one picture at the page's own pixel
// size (printing, page picture files), into a thumbnail or a slide-show frame of a chosen size.
// A manager is short-lived: one per page or picture request.
//
// The page is drawn as the page window draws it (pageobjects/PageDrawing.h), onto the composed
// picture's size; the composition adds the pictures an export makes, the photo numbers, the stop
// checks and the progress ticks.
#pragma once

#include "export/ExportParts.h"
#include "pageview/DocumentServices.h"

#include "platform/Geometry.h"

#include <memory>
#include <vector>

class CCanvasData;
class CPaintObj;
class QUBDocument;
class QUBMacCMBitmap;

namespace exportlib {
class ExportRenderView;
} // namespace exportlib

class CExportManager final : public IPageComposer, public IExportManager {
public:
    // init: m_bExportFlag YES, no working picture, counter 0.
    CExportManager();
    ~CExportManager() override;

    // ---- Counter of the photo numbers ----
    void setCount() override;
    int getIncrementedCount();

    // ---- What the export run hands over: the stop predicate and the progress tick ----
    void setRunHooks(exportlib::ExportRunHooks hooks) override;

    // ---- Full page ----
    // The page at its own pixel size as a 24-bit bitmap (rows top first); only the document and
    // bWaterMark matter. Draws clones: the page's objects and canvas are never changed. Null when
    // the run was stopped (after the final tick) or the page has no valid size (logged).
    std::unique_ptr<QUBMacCMBitmap> composeFinalPage(QUBDocument& document,
                                                     const QString& strFinalPath,
                                                     const QString& strFileType, bool bWaterMark,
                                                     bool bCenterFoldMark, bool bSplit,
                                                     bool bForPrint);
    std::unique_ptr<QUBMacCMBitmap> composeFinalPage(QUBDocument& document, bool bWaterMark,
                                                     bool bForPrint) override;
    // The same for a canvas and its objects in z-order (bottom first).
    std::unique_ptr<QUBMacCMBitmap> composeFinalPage(const std::vector<CPaintObj*>& objects,
                                                     const CCanvasData& canvas, bool bWaterMark);
    // The page at the resolution nDPI: each side its length at the page's own DPI times nDPI
    // (pixelsAt of PageMapping.h), the objects and their effects mapped onto it as onto the page's
    // own size. A resolution of 0 or less is the page's own.
    std::unique_ptr<QUBMacCMBitmap> composeFinalPage(const std::vector<CPaintObj*>& objects,
                                                     const CCanvasData& canvas, bool bWaterMark,
                                                     int nDPI);
    std::unique_ptr<QUBMacCMBitmap> composePageAt(QUBDocument& document, bool bWaterMark, int nDPI);

    // ---- Page picture files ----
    void setPageFacts(const exportlib::ExportPageFacts& facts) override;
    // Composes the page (at its own pixel size, or at the resolution of the page facts when they
    // ask for it, without its empty photo frames when they ask for that) and writes its page file, tagged with that resolution, at strFinalPath: "image/jrv" as JRV carrying the album sections (AlbumSections.h), any other
    // type in its own format without them; with bSplit the two halves instead, with
    // bCenterFoldMark fold marks first. A stopped composition writes nothing. A save replaces
    // no file unless it wrote the whole picture, so a failed page leaves no file (the run finds
    // the page missing). On the export worker, with a document the worker owns.
    void exportPage(QUBDocument& document, const QString& strFinalPath, const QString& strFileType,
                    bool bWaterMark, bool bCenterFoldMark, bool bSplit, bool bForPrint) override;
    // Fold marks of the profile's "FoldMarkSize" millimetres at the export resolution: two
    // bars, black to white upward, with their left edge at the middle column, one from the
    // bottom edge and one up to the top edge. A 24-bit picture is replaced by the marked 24-bit
    // picture (same resolution tag); a 32-bit one is marked in place; size 0 leaves it alone.
    // The document is not used.
    void drawFoldMarks(QUBDocument* document, std::unique_ptr<QUBMacCMBitmap>& pBmp);
    // The left half (columns 0 .. w div 2) and the right half (from w div 2, as wide) of the
    // picture saved as "<path without extension>_A.<extension>" and "_B" in the filter's format,
    // with the picture's resolution tag and no album sections; an odd width's last column is in
    // neither. Fold marks on each half when the document's m_blDrwCenterLine is set. False when
    // a half could not be written; then neither half is left.
    bool splitFinalImage(QUBDocument& document, const QUBMacCMBitmap& pBmp,
                         const QString& strFinalPath, const QString& strImageFilter);

    // ---- Thumbnails and slide-show frames ----
    // The page fitted into trunc(size) pixels between black bars, 24-bit; a slide-show frame
    // leaves the empty photo frames out (EmptyFrames.h). Draws the given objects themselves (their pictures and effect outputs are
    // made or reused), so it runs on the thread that owns them. Null for an empty size or page.
    std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(const platform::Size& size,
                                                         const std::vector<CPaintObj*>& objList,
                                                         CCanvasData& data, bool isThmbForSlideShow,
                                                         bool waterMark) override;
    std::unique_ptr<QUBMacCMBitmap> createThumbnailImage(int width, int height,
                                                         const std::vector<CPaintObj*>& objects,
                                                         CCanvasData& canvas,
                                                         bool isThmbForSlideShow,
                                                         bool waterMark) override;

    // ---- Not called at present; kept beside the composition they belong to ----
    QUBDocument* applyCoverPageChanges(QUBDocument* document, const platform::Size& size,
                                       QUBDocument* other);
    static void deleteImagesAndPaths(CPaintObj& object);

    // The picture being composed (not owned), null between compositions.
    QUBMacCMBitmap* tempBMP = nullptr;
    // bExport of the object pictures: YES after init, NO during a thumbnail.
    bool m_bExportFlag = true;
    int nObjIndexEmail = 0;

private:
    // Where the page lies on the picture being composed: the transform of its user space onto the
    // picture's, the page rectangle (page coordinates) and the picture's size.
    struct PagePlacement {
        platform::AffineTransform onto;
        platform::Rect page;
        platform::Size picture;
    };

    bool stopped() const;
    void tick() const;
    // The backgrounds, the export's full pictures of them first when the view exports.
    void drawCanvas(CCanvasData& canvas, exportlib::ExportRenderView& view,
                    const PagePlacement& placement);
    // One object as the page window draws it (with the export's full pictures when the view
    // exports; a photo whose picture cannot be read is left out), then its photo number.
    void drawObject(CPaintObj& object, exportlib::ExportRenderView& view,
                    const PagePlacement& placement, bool waterMark, bool thumbnail);
    void drawPageEdge(CCanvasData& canvas, exportlib::ExportRenderView& view,
                      const PagePlacement& placement);
    // The photo number over a photo at the position (picture pixels) on a picture of the size.
    void drawPhotoNumber(CPaintObj& object, const platform::Rect& position,
                         const platform::Size& page, bool thumbnail);

    exportlib::ExportRunHooks m_hooks;
    exportlib::ExportPageFacts m_facts;
};
