// The one document of the enhancement tool: the photo handed in by the designer, the shapes laid
// over it, the selection mask with its traced outlines, and the selection files.
#pragma once

#include "enhancement/document/CDrawObj.h"
#include "enhancement/document/CSelRegion.h"
#include "enhancement/document/DocumentView.h"
#include "enhancement/document/RegionBuilds.h"
#include "enhancement/document/SelectionFile.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "UndoManager/core/UMTarget.h"
#include "platform/Document.h"
#include "platform/Geometry.h"

#include <QImage>
#include <QString>

#include <cstdint>
#include <memory>
#include <vector>

struct _BoundSeg;

namespace enhancement {

class CDrawRect;
class CEnhancementApp;
class QUBDrawView;

class QUBMacEnhancementDocument : public platform::Document, public UMTarget {
public:
    // The undo history of the document.
    static constexpr long kUndoCapacity = 20;

    // Why a document could not be made from the hand-over.
    enum class OpenFailure { None, NoHandOver, MissingPhoto, Unreadable };

    // The document of the photo that the hand-over file in the hand-over folder names, registered with the
    // undo manager; null with the failure and the path read (empty when none) otherwise. The
    // document and its shapes work with the application object's modes, panels and working
    // folder.
    static std::unique_ptr<QUBMacEnhancementDocument> init(CEnhancementApp& app,
                                                           const QString& handOverFolder,
                                                           OpenFailure& failure, QString& pathRead);
    // A document of a photo already in memory (tests, benchmarks); registered with the undo
    // manager when there is one.
    QUBMacEnhancementDocument(CEnhancementApp& app, std::unique_ptr<QUBMacCMBitmap> photo,
                              const QString& path = QString());
    ~QUBMacEnhancementDocument() override;

    // The typed route to the document the other parts are working on: the shared document
    // controller's current document when it is one of this class, else null (no cast: it is
    // found among the documents of this class alive). GUI thread.
    static QUBMacEnhancementDocument* current();
    // The document an undo target is, or null.
    static QUBMacEnhancementDocument* fromTarget(const UMTarget* target);

    CEnhancementApp& app() const { return m_app; }
    // The current mode's kind (-1 without one) and display flags.
    int modeKind() const;
    std::uint32_t modeFlags() const;

    // Loads the photo; a 32-bit one is kept as 24 bits with its alpha aside, the resolution its
    // file stores with it. False, nothing changed, when the file cannot be read.
    bool LoadBgImage(const QString& path);
    // The 24-bit copy of a 32-bit bitmap; its fourth bytes become the alpha bitmap (grey RGB).
    std::unique_ptr<QUBMacCMBitmap> stripAlphaData(std::unique_ptr<QUBMacCMBitmap> bitmap);

    const QUBMacCMBitmap* mCMBitmap() const { return _mCMBitmap.get(); }
    QUBMacCMBitmap* mCMBitmap() { return _mCMBitmap.get(); }
    // The region pictures being made of the photo aside; the photo is replaced only after them,
    // and whoever writes into it waits for them first.
    RegionBuilds& regionBuilds() { return m_regionBuilds; }
    // The photo becomes a copy of the bitmap, with the photo's resolution.
    void setmBitamp(const QUBMacCMBitmap& bitmap);
    void setmBitamp(std::unique_ptr<QUBMacCMBitmap> bitmap);
    const QUBMacCMBitmap* alphaData() const { return m_ptrBmpAlphaData.get(); }
    const QUBMacCMBitmap* selectionMask() const { return m_ptrBmpSelImage.get(); }
    QUBMacCMBitmap* selectionMask() { return m_ptrBmpSelImage.get(); }
    void setmBmpSelImage(const QUBMacCMBitmap* bitmap);

    // The photo's resolution in dots per inch, as its file states it (0: none).
    long photoXDpi() const { return m_xDpi; }
    long photoYDpi() const { return m_yDpi; }

    QString docName() const { return m_docName; }
    void setDocName(const QString& path) { m_docName = path; }
    platform::Size getSize() const { return m_size; }
    unsigned getPapercolor() const { return m_paperColor; }
    platform::Point getImageOrigin() const { return {0, 0}; }

    // ---- Shapes ----
    const std::vector<std::unique_ptr<CDrawObj>>& getObjects() const { return m_objects; }
    CDrawObj* addDrawObject(std::unique_ptr<CDrawObj> object);
    // Inserts the shape below all others.
    CDrawObj* insertFront(std::unique_ptr<CDrawObj> object);
    // The background region is never removed; answers true all the same.
    bool removeObject(CDrawObj* object);
    void removeObjectAtIndex(std::size_t index);
    // Takes the shape out of the list (and the view's selection) and hands it over; null for the
    // background region and for a shape the list does not hold.
    std::unique_ptr<CDrawObj> takeObject(CDrawObj* object);
    // Puts a shape back at the place (the end when the place lies past it).
    CDrawObj* insertObjectAt(std::size_t index, std::unique_ptr<CDrawObj> object);
    // The shape's place in the list, or -1.
    long indexOfObject(const CDrawObj* object) const;
    void removeAllObj();
    // The topmost shape hit at the point, or null.
    CDrawObj* objectAt(const platform::Point& point) const;
    void invalidateObject(CDrawObj* object);
    // Colour correction of the selected shapes switched on or off.
    void updateColorCorrectObj();
    // The region's correction opened: in colour, with its region photo over the background region
    // (made when there is none), locked in place.
    void openCorrection(CDrawRect& region);

    // ---- Selection outlines ----
    using Region = CSelRegion;
    const CSelRegionManager& regions() const { return m_selRgnManager; }
    void setRegions(CSelRegionManager regions) { m_selRgnManager = std::move(regions); }
    void clearSelection() { m_selRgnManager.clear(); }
    // Retraces the outlines of the selection mask; only in lasso mode. Answers whether any
    // outline exists (the side panel's convert and invert buttons follow it).
    bool updateSelPts();
    // Turns sorted traced segments (a separator of four -1 ends each chain) into outlines, the
    // two end points of each segment in turn.
    void getBoundryPts(const _BoundSeg* segments, int count);
    // Every outline becomes a closed path; the selection is cleared.
    void convertToBezier(std::vector<platform::Point>& scratch);

    // ---- Selection files ----
    // Writes the shapes a selection file keeps; nothing when there are no shapes. True when a
    // file was written.
    bool saveLSOFile(const QString& path, selection::Version version);
    // Adds the shapes of the file; a damaged or unreadable file shows the alert and changes
    // nothing. True when the shapes were added.
    bool loadLSOFile(const QString& path);

    // What shows the document (not owned; null when none): a view that only shows it, or the
    // program's drawing view, which is then also drawView().
    void setView(IDocumentView* view);
    void setDrawView(QUBDrawView* view);
    IDocumentView* view() const { return m_view; }
    QUBDrawView* drawView() const { return m_drawView; }

    // Registers (again) with the undo manager: capacity 20, edits mark the document edited.
    void registerWithUndoManager();

    // ---- Display image ----
    // What the clone stamp paints into and the view then shows: the photo as premultiplied
    // RGBA, rows in the photo's memory order; made on first use, dropped when the photo changes.
    QImage& imageToDisplay();
    bool hasDisplayImage() const { return !m_displayImage.isNull(); }
    void discardDisplayImage() { m_displayImage = QImage(); }

private:
    explicit QUBMacEnhancementDocument(CEnhancementApp& app);

    CEnhancementApp& m_app;
    std::unique_ptr<QUBMacCMBitmap> m_ptrBmpSelImage;
    std::unique_ptr<QUBMacCMBitmap> m_ptrBmpAlphaData;
    std::vector<std::unique_ptr<CDrawObj>> m_objects;
    std::unique_ptr<QUBMacCMBitmap> _mCMBitmap;
    platform::Size m_size;
    long m_xDpi = 0;
    long m_yDpi = 0;
    QString m_docName;
    unsigned m_paperColor = 16777215;
    CSelRegionManager m_selRgnManager;
    IDocumentView* m_view = nullptr;
    QUBDrawView* m_drawView = nullptr;
    QImage m_displayImage;
    RegionBuilds m_regionBuilds;
};

} // namespace enhancement
