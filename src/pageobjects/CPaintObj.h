// The base of every object on an album page: geometry, selection handles, effects by property
// ID, rendering into the page and persistence. Photos, shapes, lines and texts derive from it.
#pragma once

#include "effects/PageServices.h"
#include "effects/records/CAlphaData.h"
#include "effects/records/CBlurSharpData.h"
#include "effects/records/CGlowData.h"
#include "effects/records/COutLineData.h"
#include "effects/records/CPaintFrameData.h"
#include "effects/records/CRotationData.h"
#include "effects/records/CShadowData.h"
#include "effects/records/CSkewPerspective.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IPaintObjectHost.h"

#include "pageobjects/CColorData.h"
#include "pageobjects/PathRasterCache.h"
#include "pageobjects/ScaledBitmapCache.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/BezierPath.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QDateTime>
#include <QString>
#include <QVariantList>

#include <cstdio>
#include <map>
#include <memory>
#include <optional>
#include <typeinfo>

class CEffectRecord;
class I_UI_Object_Info_Updater;

// Rectangles and points are page units (pixels of the page at its DPI) in the page view's
// coordinates, y pointing down: y is a rectangle's top edge, y + h its bottom edge. They hold
// single-precision values (every setter rounds through float) as the page geometry always did.
//
// Effect records live twice: in their typed field and in the effect dictionary under their key
// (EffectKey). Both hold the same shared record; every operation of the property interface that
// makes or drops a record updates both. The record setters (setShadowData and the rest) touch only
// the field: a caller that installs a record enters it under its key too (enterObjectProperty).
//
// The page view is passed as IPageView (null is allowed everywhere: nothing is invalidated and
// the zoom is taken as 1). Cursors are the controller's cursor indexes (kCursor... below).
class CPaintObj : public IPaintObjectHost {
public:
    // Cursor indexes of the application controller's cursor table; kArrowCursor stands for the
    // toolkit's arrow cursor.
    static constexpr int kArrowCursor = -1;
    static constexpr int kCursorArrowLeft = 0;
    static constexpr int kCursorArrowRight = 1;
    static constexpr int kCursorArrowVertical = 2;
    static constexpr int kCursorArrowHorizontal = 3;
    static constexpr int kCursorRotate4 = 4;
    static constexpr int kCursorRotate3 = 5;
    static constexpr int kCursorRotate2 = 6;
    static constexpr int kCursorRotate1 = 7;
    static constexpr int kCursorDeny = 8;
    static constexpr int kCursorNinthHandle = 9;
    static constexpr int kCursorLock = 10;
    static constexpr int kCursorMoveObject = 13;

    // Edit modes of the page document.
    static constexpr int kEditModeNormal = 0;
    static constexpr int kEditModeCrop = 1;

    // Outline types of drawOutline.
    static constexpr int kOutlineInner = 101;
    static constexpr int kOutlineOuter = 102;
    static constexpr int kOutlineCenter = 103;

    // The map mode of screen drawing.
    static constexpr int kScreenMapMode = 8;

    // `init`: everything zero, NO or absent; an empty effect dictionary.
    CPaintObj();
    // `initWithPosRect:`: as above, then position, base and shape rectangles all r.
    explicit CPaintObj(const platform::Rect& r);
    ~CPaintObj() override;
    CPaintObj(const CPaintObj&) = delete;
    CPaintObj& operator=(const CPaintObj&) = delete;

    // ---- Kind (the renderers and the geometry tell the kinds apart by these) ----
    PaintObjectKind objectKind() const override { return PaintObjectKind::Other; }
    // Photos: the picture type m_nPaintImg (0 photo, 1 clip art, 2 title); -1 for other kinds.
    virtual int getPaintImgType() const { return -1; }
    virtual bool isLineObject() const { return false; }
    virtual bool isMultiLineTextObject() const { return false; }
    // Photos whose loader mirrors the picture itself (rotation before crop) skip the builder's
    // mirroring step.
    virtual bool mirrorsInLoader() const { return false; }
    bool isPhotoOfType0() const
    {
        return objectKind() == PaintObjectKind::Photo && getPaintImgType() == 0;
    }
    bool isShape() const { return objectKind() == PaintObjectKind::Shape; }
    bool isText() const { return objectKind() == PaintObjectKind::Text; }
    bool isPhoto() const { return objectKind() == PaintObjectKind::Photo; }
    // The other object is of the same class (a copy of properties goes only between those).
    bool isSameClass(const CPaintObj& other) const { return typeid(*this) == typeid(other); }

    // ---- Rectangles and flags ----
    void setPosition(const platform::Rect& r);
    platform::Rect getPosition() const override { return m_rcPosition; }
    void setBaseRect(const platform::Rect& r);
    platform::Rect getBaseRect() const override { return m_rcBaseRect; }
    void setShapeRect(const platform::Rect& r);
    platform::Rect getShapeRect() const { return m_rcShapeRect; }
    bool getFlipObjectFlag() const override { return m_bFlipObjectFlag; }
    void setFlipObjectFlag(bool flag) { m_bFlipObjectFlag = flag; }
    int getBmpHtB4Rotation() const { return m_iBmpHeight_B4_Rotation; }
    void setBmpHtB4Rotation(int height) { m_iBmpHeight_B4_Rotation = height; }
    int getBmpWdB4Rotation() const { return m_iBmpWidth_B4_Rotation; }
    void setBmpWdB4Rotation(int width) { m_iBmpWidth_B4_Rotation = width; }
    platform::Size getSizeBeforeRotation() const;
    int getBmpHeightB4Rotation() const override { return m_iBmpHeight_B4_Rotation; }
    int getBmpWidthB4Rotation() const override { return m_iBmpWidth_B4_Rotation; }
    int getImageBPP() const override { return iImageBPP; }

    // ---- Geometry ----
    // Moves the object; nothing without a bitmap or when locked.
    virtual void moveTo(const platform::Rect& r);
    // The base rectangle: centred in the position with its own size while rotated, else the
    // position.
    void updateBaseRect();
    // The position and r intersect (touching edges do not count).
    virtual bool Intersects(const platform::Rect& r) const;
    // The position lies inside r (edges may coincide).
    bool inRect(const platform::Rect& r) const;
    bool isImageInProportion() const;
    // Toggles the alpha and frame records' flip flags and then m_bFlipObjectFlag.
    void updateFlipObjectFlag();

    // ---- Handles, cursors and pointing ----
    virtual int getHandleCount() const;
    platform::Point getHandle(int nHandle) const override;
    virtual platform::Rect getHandleRect(int nHandle, const IPageView* pView, float iZoomScale,
                                         int iDPI, int iDocumentMode) const;
    // A cursor index (kArrowCursor for the toolkit's arrow).
    virtual int getHandleCursor(int nHandle) const;
    int getRotationCursor(int nHandle) const;
    static int flipHandle(int nHandle, bool horizontal);
    // 0 for no hit, else a handle number or 1. The rotate flag is not used.
    virtual int hitTest(const platform::Point& point, float iZoomScale, IPageView* pView,
                        bool bRotateFlag, bool bSelected, int iDocumentMode, int iDPI);
    // Resizes by dragging a handle to the point; answers the handle that continues the drag.
    virtual int moveHandleTo(int nHandle, const platform::Point& point, IPageView* pView,
                             float iZoomScale);
    // Draws the selection tracker into the current graphics context.
    virtual void drawTracker(IPageView* pView, int trackerstate, float iZoomScale,
                             bool bShowTracker, int iDPI, int iDocMode);

    // ---- Hooks the kinds override (empty here) ----
    virtual void Select() {}
    virtual void deSelect() {}
    virtual void Invalidate() {}
    virtual void setPatternTypeForFill(int type) { (void)type; }
    virtual void setPatternArgumentForFill(const platform::Color& color) { (void)color; }
    virtual void setPatternArgumentForFill(const QString& fileName, int bMode, int tWidth,
                                           int tHeight)
    {
        (void)fileName, (void)bMode, (void)tWidth, (void)tHeight;
    }
    virtual void copyFillPatternDataFrom(const CPaintObj& source) { (void)source; }
    // Shapes: 9801 the texture file; empty otherwise.
    virtual QString getShapeStringPropertyValue(unsigned nPropertyID) const
    {
        (void)nPropertyID;
        return {};
    }
    // Lines: 9821 opacity, 9822 size.
    virtual void setLineProperty(unsigned nPropertyID, int iValue)
    {
        (void)nPropertyID, (void)iValue;
    }
    virtual int getLineProperty(unsigned nPropertyID) const
    {
        (void)nPropertyID;
        return 0;
    }
    // Texts: mirror the outline path (flipGraphicsHorizontalPath:, flipGraphicsPath:).
    virtual void flipGraphicsHorizontalPath(platform::BezierPath& path) { (void)path; }
    virtual void flipGraphicsPath(platform::BezierPath& path) { (void)path; }
    // IPaintObjectHost parts of other kinds.
    PaintShapeKind getShapeKind() const override { return PaintShapeKind::Rectangle; }
    void calculatePathForText() override {}
    platform::BezierPath getTextPath() const override { return {}; }
    QString getPhotoFileName() const override { return {}; }

    // ---- Properties by ID ----
    virtual void setProperty(unsigned nPropertyID, int value);
    virtual void setProperty(unsigned nPropertyID, const QString& strName);
    virtual void setProperty(unsigned nPropertyID, const platform::Color& objColor);
    int getIntPropertyValue(unsigned nPropertyID) const override;
    std::optional<platform::Color> getColorPropertyValue(unsigned nPropertyID) const;
    QString getStringPropertyValue(unsigned nPropertyID) const override;
    void setPatternTypeForOutline(int key, int filltype);
    void setPatternArgumentForOutline(int key, const platform::Color& color);

    // ---- Records ----
    CPaintFrameData* frameData() const { return m_pFrameData.get(); }
    CShadowData* shadowData() const { return m_pShadowData.get(); }
    CGlowData* glowData() const { return m_pGlowData.get(); }
    COutLineData* centerOutlineData() const { return m_pCenterOutlineData.get(); }
    COutLineData* innerOutlineData() const { return m_pInnerOutlineData.get(); }
    COutLineData* outerOutlineData() const { return m_pOuterOutlineData.get(); }
    CAlphaData* alphaData() const { return m_pAlphaData.get(); }
    CColorData* colorData() const { return m_pColorData.get(); }
    CRotationData* rotationData() const { return m_pRotationData.get(); }
    CBlurSharpData* blurSharpData() const { return m_pBlurSharpData.get(); }
    CSkewPerspective* skewPerspective() const { return m_pSkewPerspectiveObj.get(); }
    void setShadowData(std::shared_ptr<CShadowData> record) { m_pShadowData = std::move(record); }
    void setRotationData(std::shared_ptr<CRotationData> record)
    {
        m_pRotationData = std::move(record);
    }
    void setColorData(std::shared_ptr<CColorData> record) { m_pColorData = std::move(record); }
    void setAlphaData(std::shared_ptr<CAlphaData> record) { m_pAlphaData = std::move(record); }
    void setSkewPerspective(std::shared_ptr<CSkewPerspective> record)
    {
        m_pSkewPerspectiveObj = std::move(record);
    }
    void setPaintFrameData(std::shared_ptr<CPaintFrameData> record)
    {
        m_pFrameData = std::move(record);
    }
    void setGlowData(std::shared_ptr<CGlowData> record) { m_pGlowData = std::move(record); }
    void setCenterOutLineData(std::shared_ptr<COutLineData> record)
    {
        m_pCenterOutlineData = std::move(record);
    }
    void setInnerOutLineData(std::shared_ptr<COutLineData> record)
    {
        m_pInnerOutlineData = std::move(record);
    }
    void setOuterOutLineData(std::shared_ptr<COutLineData> record)
    {
        m_pOuterOutlineData = std::move(record);
    }
    void setBlurSharpData(std::shared_ptr<CBlurSharpData> record)
    {
        m_pBlurSharpData = std::move(record);
    }
    // The effect dictionary: effect key -> record.
    using PropertyMap = std::map<int, std::shared_ptr<CEffectRecord>>;
    const PropertyMap& getObjectProperties() const { return m_MapWordToObProperties; }
    // Enters a record under a key of the dictionary (null removes the key); the field is the
    // caller's business.
    void enterObjectProperty(int key, std::shared_ptr<CEffectRecord> record);
    bool isAlphaApplied() const { return m_pAlphaData != nullptr; }
    void setAlphaModifiedTime(const QDateTime& date) { m_tmAlphaModifiedTimeFlag = date; }
    void setFrameModifiedTime(const QDateTime& date) { m_tmFrameModifiedTimeFlag = date; }
    QDateTime getAlphaModifiedTime() const { return m_tmAlphaModifiedTimeFlag; }
    QDateTime getFrameModifiedTime() const { return m_tmFrameModifiedTimeFlag; }
    void checkForAlphaFrameModifiedFlag();
    void detectOutline();
    void notifyOutline();

    // ---- Selection and bulk operations ----
    void onSelectUpdateUI(I_UI_Object_Info_Updater* updater);
    void onDeSelectUpdateUI(I_UI_Object_Info_Updater* updater);
    void removeAllPropertiesOfObject(bool all);
    void removeAllPropertiesOfObjectBeforePaste();
    void copyPropertyFrom(const CPaintObj& source);

    // ---- Rendering ----
    // Clips to the canvas of the current page, burns with map mode 8 and restores the graphics
    // state.
    bool Draw(IPageView* pView);
    // The same clipped to the page rectangle given (page coordinates): the drawing of an object
    // that every picture of a page shares (pageobjects/PageDrawing.h).
    bool Draw(IPageView* pView, const platform::Rect& page);
    bool clippCanvasArea(IPageView* pView);
    virtual bool Burn(IPageView* pView, int iMapMode);
    // Builds the object's bitmap anew (an export's from the full picture) and has its layered
    // canvas and shadow made again at the next burn; m_bValueChanged is cleared. False when no
    // bitmap could be built.
    bool rebuildBitmaps(IPageView* pView, bool bExport, int iMapMode);
    bool createBitmapOfObject(IPageView* pView, bool bExport, int iMapMode);
    bool constructLayeredCanvasBitmapOfObject(IPageView* pView, bool bExport, int iMapMode);
    // The kind's raw bitmap into m_pBmpImage; the base object has none.
    virtual bool getBitmap(int bExport, IPageView* pView, int iMapMode);
    virtual void drawOutline(const platform::BezierPath& path, IPageView* pView,
                             COutLineData& outline, int outlinetype, bool bFill);
    virtual void drawTextOutline(const platform::BezierPath& path, COutLineData& outline,
                                 int outlinetype);
    platform::Rect getObjPaintRect() const override;
    void preMultiply();
    void deleteBitmapImages(bool bShadow);
    platform::Size getShadowImageSize() const;
    platform::Size getPhotoImageSize() const;

    // Draws one of the object's bitmaps (its picture, shadow or glow) into the current graphics
    // context (page coordinates, y down) with the picture's top row at the rectangle's top; the
    // page view and the page composition place every object bitmap through it.
    void drawBitmapInRect(const QUBMacCMBitmap& bitmap, const platform::Rect& rect, double fraction,
                          bool lowQuality) const;
    const QUBMacCMBitmap* getBmpImage() const override { return m_pBmpImage.get(); }
    QUBMacCMBitmap* bmpImage() { return m_pBmpImage.get(); }
    void setBmpImage(std::unique_ptr<QUBMacCMBitmap> bitmap);
    // The layered canvas bitmap: its own bitmap, or the object bitmap itself.
    const QUBMacCMBitmap* getBmpCanvasImage() const;
    void setBmpCanvasImage(std::unique_ptr<QUBMacCMBitmap> bitmap);
    const QUBMacCMBitmap* getAlPhaImage() const { return m_pAlphaImage.get(); }
    void setAlPhaImage(std::unique_ptr<QUBMacCMBitmap> bitmap)
    {
        m_pAlphaImage = std::move(bitmap);
    }
    // The bitmap the drawable image currently shows (object or canvas bitmap), or null.
    const QUBMacCMBitmap* getPImage() const;

    // ---- Persistence ----
    // A copy for undo and the clipboard; each kind makes its own (null here).
    virtual std::unique_ptr<CPaintObj> Clone1() const { return nullptr; }
    // Takes over the base state of another object through the property interface.
    virtual void retrieveData1(const CPaintObj& source);
    // The sequential archive: the base values, then each kind's.
    virtual void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // Reads what encodeWithCoder wrote into an object fresh from its kind's initialiser. False,
    // with the object in a consistent state, when the archive does not hold the values.
    virtual bool initWithCoder(platform::ArchiveReader& coder);
    // One pixel block of the page side file (and the glow blocks after it). Reading answers
    // false when a block cannot be read (short or invalid header or data); an empty block
    // answers true and leaves the object without a cached bitmap.
    virtual bool readWriteImageData(std::FILE* stream, bool blstore);
    // The object's block holds its bitmap rather than being left empty (template mode stores
    // only shapes; shapes add their own rules).
    virtual bool storesImageBlock() const;
    // The outline path as "MoveTo", x, y, ... entries; empty without a path.
    QVariantList pathComponents() const;
    void extractPathComponents(const QVariantList& components);
    std::optional<platform::BezierPath> getPath() const override { return m_pOutlineGrPath; }
    void setPath(const platform::BezierPath& path) { m_pOutlineGrPath = path; }

    // ---- State read and written by the page view, the document and the kinds ----
    int iImageBPP = 0;
    bool bMDrag = false;
    bool m_bLock = false;
    bool m_bValueChanged = false;
    bool m_bPrintFlag = false;
    bool m_bRotation = false;
    bool m_bFromMoveHandleTo = false;
    bool m_bExport = false;
    char m_iFlipH = 0;
    char m_iFlipV = 0;
    bool m_bExportImg = false;
    bool m_bTrackerStart = false;
    platform::Point ptOld;
    bool m_bSetAlpha = false;
    bool m_bForAllPages = false;
    bool m_bBaseLineTop = false;
    bool m_bOutlineValueChanged = false;
    float m_iOldWidth = 0.0f;
    float m_iOldHeight = 0.0f;
    float m_iOldBaseRectWidth = 0.0f;
    float m_iOldBaseRectHeight = 0.0f;
    bool m_bPropertyApplied = false;
    bool m_bIsFlipped = false;
    bool m_bIsImage32Bit = false;

    // Rounds every component through float, as the page geometry keeps it.
    static platform::Rect floatRect(const platform::Rect& r);

protected:
    // The Shift key of the current event (the toolkit's modifier flags); tests override it.
    virtual bool isShiftKeyDown() const;
    // Records of the object's kinds are entered and dropped through these.
    template <class Record>
    Record& ensureRecord(std::shared_ptr<Record>& field, int key);
    template <class Record>
    void dropRecord(std::shared_ptr<Record>& field, int key);
    // Any of the three outline widths is set.
    bool hasOutlineWidth() const;
    void notify();
    // Decodes the base values; the kinds call it first from initWithCoder.
    bool decodeBase(platform::ArchiveReader& coder);
    // Copies every record the source holds (clones) into the same fields and the dictionary.
    void cloneRecordsFrom(const CPaintObj& source);
    // The shared part of the kinds' Clone1: geometry, lock and flips.
    void copyGeometryFrom(const CPaintObj& source);
    // The object's bitmaps hold the picture's bottom row first, as pictures from files do
    // (photos, whose effects keep the file's row order); others hold the top row first.
    virtual bool holdsBottomRowFirst() const { return false; }

    std::optional<platform::BezierPath> m_pOutlineGrPath;
    platform::Rect m_rcPosition;
    platform::Rect m_rcBaseRect;
    platform::Rect m_rcShapeRect;
    std::unique_ptr<QUBMacCMBitmap> m_pBmpImage;
    // The canvas bitmap, unless m_bCanvasIsObjectBitmap says the object bitmap serves as canvas.
    std::unique_ptr<QUBMacCMBitmap> m_pBmpCanvasImage;
    bool m_bCanvasIsObjectBitmap = false;
    std::unique_ptr<QUBMacCMBitmap> m_pAlphaImage;
    // What the drawable image holds.
    enum class ImageSource { None, Object, Canvas };
    ImageSource pImage = ImageSource::None;
    // The bitmaps as the last screen paint resampled them; cleared whenever one of them changes.
    mutable ScaledBitmapCache m_scaledBitmaps;
    // The outlines as the last screen paints rasterised them, one slot per outline and fill.
    PathRasterCache m_outlineRasters;

    std::shared_ptr<CPaintFrameData> m_pFrameData;
    std::shared_ptr<CAlphaData> m_pAlphaData;
    std::shared_ptr<CColorData> m_pColorData;
    std::shared_ptr<CShadowData> m_pShadowData;
    std::shared_ptr<CRotationData> m_pRotationData;
    std::shared_ptr<COutLineData> m_pCenterOutlineData;
    std::shared_ptr<COutLineData> m_pInnerOutlineData;
    std::shared_ptr<COutLineData> m_pOuterOutlineData;
    std::shared_ptr<CGlowData> m_pGlowData;
    std::shared_ptr<CBlurSharpData> m_pBlurSharpData;
    std::shared_ptr<CSkewPerspective> m_pSkewPerspectiveObj;
    PropertyMap m_MapWordToObProperties;

    bool m_bFlipObjectFlag = false;
    QDateTime m_tmFrameModifiedTimeFlag;
    QDateTime m_tmAlphaModifiedTimeFlag;
    int m_iBmpHeight_B4_Rotation = 0;
    int m_iBmpWidth_B4_Rotation = 0;

private:
    void setOutlineProperty(unsigned nPropertyID, int value);
    void setGlowProperty(unsigned nPropertyID, int value);
    std::shared_ptr<COutLineData>& outlineFieldForKey(int key);
    std::shared_ptr<COutLineData>* outlineFieldForProperty(unsigned nPropertyID);
};

template <class Record>
Record& CPaintObj::ensureRecord(std::shared_ptr<Record>& field, int key)
{
    if (!field) {
        field = std::make_shared<Record>();
        m_MapWordToObProperties[key] = field;
    }
    return *field;
}

template <class Record>
void CPaintObj::dropRecord(std::shared_ptr<Record>& field, int key)
{
    m_MapWordToObProperties.erase(key);
    field.reset();
}
