// Rectangles, rounded rectangles and ellipses on a page, and the page background shape.
#pragma once

#include "pageobjects/CFillPattern.h"
#include "pageobjects/CPaintObj.h"

#include <QDateTime>

#include <memory>

// A shape is painted with its fill pattern into a bitmap of its base rectangle's size (a
// quarter for page backgrounds, 1 / "WorkingBitmapSize" on screen, full size for export) and,
// unless it is a background, carries an outer outline. Kinds: 0 rectangle, 1 rounded rectangle
// (roundness handle 9; corner radii half the roundness), 2 ellipse; 3 and 4 paint nothing.
class CPaintShape : public CPaintObj {
public:
    enum ShapeKind { kRectangle = 0, kRoundRect = 1, kEllipse = 2 };

    // `initWithbool:`: no pattern, fill type 0, roundness (400, 400). An ordinary shape gets
    // opacity 0 and an outer outline record.
    explicit CPaintShape(bool bIsForCanvas = false);
    // `initWithRectBool:IsForCanvas:`: position and base rectangle r; an ordinary shape gets the
    // profile's opacity and outline settings; every shape the last-used shape fill.
    CPaintShape(const platform::Rect& r, bool bIsForCanvas);
    ~CPaintShape() override;

    PaintObjectKind objectKind() const override { return PaintObjectKind::Shape; }
    PaintShapeKind getShapeKind() const override { return PaintShapeKind(m_enumShape); }

    // ---- Fill ----
    void setPatternTypeForFill(int type) override;
    void setPatternArgumentForFill(const platform::Color& color) override;
    void setPatternArgumentForFill(int fillMode, const platform::Color& color1,
                                   const platform::Color& color2, int bMode, int tWidth,
                                   int tHeight);
    void setPatternArgumentForFill(const QString& fileName, int bMode, int tWidth,
                                   int tHeight) override;
    void setFillPattern(std::unique_ptr<CFillPattern> pattern)
    {
        m_pFillPattern = std::move(pattern);
    }
    CFillPattern* getFillPattern() const { return m_pFillPattern.get(); }
    void setFillType(int type) { m_enumFillType = type; }
    // The pattern's class: 0, 1, 2; -1 without a pattern.
    int getFillType() const;
    int getStoredFillType() const { return m_enumFillType; }
    void copyFillPatternDataFrom(const CPaintObj& source) override;
    std::optional<platform::Color> getShapeSolidColor() const;
    std::optional<platform::Color> getShapeGradientStartColor() const;
    std::optional<platform::Color> getShapeGradientEndColor() const;
    int getShapeGradientFillMode() const;
    QString getShapeStringPropertyValue(unsigned nPropertyID) const override;
    void updateFlipShapeFlag();

    // ---- Other accessors ----
    void setEnumShape(int kind) { m_enumShape = kind; }
    int getEnumShape() const { return m_enumShape; }
    void setRoundness(const platform::Point& roundness)
    {
        m_ptRoundness = {double(float(roundness.x)), double(float(roundness.y))};
    }
    platform::Point getRoundness() const { return m_ptRoundness; }
    void setTransparency(int transparency) { m_Transparency = transparency; }
    int getTransparency() const { return m_Transparency; }
    void setBlHalf(bool half) { m_blIsHalfSize = half; }
    bool getBlHalf() const { return m_blIsHalfSize; }
    bool isForCanvas() const { return m_bIsForCanvas; }
    // A background handed to the right page by the page-file reader stops being a canvas shape.
    void setIsForCanvas(bool canvas) { m_bIsForCanvas = canvas; }
    void setTextureModifiedDate(const QDateTime& date)
    {
        m_tmModifiedTimeFlagForTextureFile = date;
    }
    QDateTime getTextureModifiedDate() const { return m_tmModifiedTimeFlagForTextureFile; }
    // Keeps the side file's bitmap when the texture file is unchanged, else marks a rebuild.
    void checkForModifiedFlag();
    // The repair of a texture fill whose file name is empty (it can only be drawn from cached
    // pixels): a solid fill of the fallback colour, opacity 100, stored as the last-used shape
    // fill; the cached bitmap goes and the shape is flagged changed.
    void repairEmptyTexture();

    // ---- Overrides ----
    int getHandleCount() const override;
    platform::Point getHandle(int nHandle) const override;
    int getHandleCursor(int nHandle) const override;
    int hitTest(const platform::Point& point, float iZoomScale, IPageView* pView, bool bRotateFlag,
                bool bSelected, int iDocumentMode, int iDPI) override;
    void moveTo(const platform::Rect& r) override;
    int moveHandleTo(int nHandle, const platform::Point& point, IPageView* pView,
                     float iZoomScale) override;
    bool Intersects(const platform::Rect& r) const override;
    bool getBitmap(int bExport, IPageView* pView, int iMapMode) override;
    bool readWriteImageData(std::FILE* stream, bool blstore) override;
    bool storesImageBlock() const override;
    void Select() override;
    void deSelect() override;
    std::unique_ptr<CPaintObj> Clone1() const override;
    void retrieveData1(const CPaintObj& source) override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    bool initWithCoder(platform::ArchiveReader& coder) override;

    bool m_bDragOnShape = false;

private:
    void applyLastUsedFill();
    // Solid white (page background, device RGB) or black (other shapes).
    platform::Color fallbackColor() const;

    std::unique_ptr<CFillPattern> m_pFillPattern;
    int m_enumFillType = 0;
    int m_Transparency = 0;
    int m_enumShape = kRectangle;
    bool m_bIsForCanvas = false;
    platform::Point m_ptRoundness{400, 400};
    QDateTime m_tmModifiedTimeFlagForTextureFile;
    bool m_blIsHalfSize = false;
};
