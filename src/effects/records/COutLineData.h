// The outlines of a page object (centre, inner, outer): width, opacity and fill pattern of one
// outline, and the construction of the object's outline path.
#pragma once

#include "effects/records/CEffectRecord.h"
#include "effects/records/EffectPropertyIds.h"
#include "effects/services/IFillPattern.h"

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <memory>
#include <optional>
#include <vector>

class IPaintObjectHost;
class QUBMacCMBitmap;

// Effect keys 9917 (centre, type 1), 9927 (inner, type 2) and 9928 (outer, type 3). A record
// answers its width for any of the width IDs 9745, 9728, 9744 and its opacity for any of the
// opacity IDs 9743, 9741, 9742, whatever its own kind; the owner answers the colour IDs 9739,
// 9746, 9747 from getColorPropertyValue of the record of that kind. The owner creates a record
// only for a width other than 0 or an opacity other than 100 and never drops it, so there is no
// neutral test (checkForNullity answers false).
//
// Archive (sequential, for every coder): width, opacity, fill type and outline type as int32,
// then the fill pattern's own archive (nothing without a pattern).
class COutLineData final : public CEffectRecord {
public:
    static constexpr const char* kClassName = "COutLineData";
    static constexpr int kCenterOutline = 1;
    static constexpr int kInnerOutline = 2;
    static constexpr int kOuterOutline = 3;
    // Pixels whose alpha is below this lie outside a traced alpha contour.
    static constexpr int kAlphaInsideThreshold = 13;

    // Width 0, opacity 100, fill type 0 (solid), no pattern, m_bOutlineValueChanged set; type 0
    // (`init`) or the given type (`initWithOutlineType:`).
    COutLineData();
    explicit COutLineData(int iOutlineType);
    ~COutLineData() override;

    // 9917, 9927 or 9928 by outline type; 0 for type 0.
    int effectKey() const override;
    QString className() const override { return QString::fromLatin1(kClassName); }

    using CEffectRecord::setProperty;
    // A width ID sets the width, an opacity ID the opacity; every call, whatever the ID, sets
    // m_bOutlineValueChanged.
    void setProperty(unsigned nPropertyID, int value) override;
    int getIntPropertyValue(unsigned nPropertyID) const override;
    // The pattern's colour (the ID is not used). Without a pattern: opaque blue for a centre
    // outline, none for the other kinds; none for a pattern that is not solid.
    std::optional<platform::Color> getColorPropertyValue(unsigned nPropertyID) const override;
    bool checkForNullity() const override { return false; }
    // Same type, width, opacity and fill type, and a clone of the pattern.
    std::unique_ptr<CEffectRecord> clone() const override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    // The four numbers, then a pattern of the archived fill type made through
    // IFillPattern::make() and read from the values that follow (none when nothing follows, for
    // another fill type, or while no factory is installed). m_bOutlineValueChanged starts clear.
    // Null when the body is malformed.
    static std::unique_ptr<COutLineData> initWithCoder(platform::ArchiveReader& coder);

    // The colour to stroke or fill the outline path with (neither argument is used): a record
    // without pattern first gets a solid one (blue for a centre, red for an inner, green for an
    // outer outline); then, for a solid pattern and an opacity of 0 or more, the pattern's
    // colour with alpha opacity / 100 is stored in the pattern and returned. None for other
    // patterns and negative opacities.
    std::optional<platform::Color> getPatternBrush(const platform::Rect& rect, bool bExport);

    // Shares the pattern with the caller (null: no pattern).
    void setFillPattern(std::shared_ptr<IFillPattern> pattern);
    std::shared_ptr<IFillPattern> getFillPattern() const { return m_pFillPattern; }
    int getOutLineType() const { return m_iOutlineType; }
    void setOutLineType(int iOutlineType) { m_iOutlineType = iOutlineType; }

    // ---- The object's outline path ----
    // The owner's entry point: for a photo the rectangle (0, 0, width, height) when it carries
    // an outline width, else the alpha-layer path of its bitmap; for a text the alpha-layer path
    // when it is skewed, else its recomputed glyph path; for a shape the alpha-layer path when
    // it has a mask or frame file or a skew, else its figure; none for other objects (lines)
    // and for a null object. Paths are in the bitmap's pixels, y up.
    static std::optional<platform::BezierPath> prepareOutlinePath(const QUBMacCMBitmap* bitmap,
                                                                  IPaintObjectHost* paintObj,
                                                                  int width, int height);
    static platform::BezierPath prepareOutlinePathBasedOnRect(const QUBMacCMBitmap* bitmap,
                                                              const IPaintObjectHost* paintObj,
                                                              int width, int height);
    // The shape's figure in its bitmap's size: rectangle, rounded rectangle (radii from the
    // roundness handle) or inscribed ellipse; an empty path for another figure.
    static platform::BezierPath prepareOutlinePathBasedOnPath(const IPaintObjectHost& shape);
    // prepareOutlinePathBasedOnAlphaLayerOLD with tolerance 25.
    static platform::BezierPath prepareOutlinePathBasedOnAlphaLayer(const QUBMacCMBitmap* bitmap);
    // A 24-bit bitmap gives its full rectangle; a 32-bit one the traced contour of its alpha
    // (alpha 13 and above is inside), every pixel edge a subpath of its own in y-up
    // coordinates; other depths (and null) an empty path. The tolerance plays no part.
    static platform::BezierPath prepareOutlinePathBasedOnAlphaLayerOLD(const QUBMacCMBitmap* bitmap,
                                                                       int tolerance);
    // The alpha of a 32-bit bitmap as an 8-bit grey bitmap; null for other depths.
    static std::unique_ptr<QUBMacCMBitmap> maskImageFromImage(const QUBMacCMBitmap* bitmap);
    // Appends the points of the line from (x0, y0) to (x1, y1), stepping one unit along the
    // longer axis (along x when both are equal) with the other coordinate starting half a unit
    // in: the start point is not appended, the end point is. Nothing for a zero-length line,
    // non-finite coordinates or more than kMaxLineDDASteps steps.
    static void LineDDA(float x0, float y0, float x1, float y1,
                        std::vector<platform::Point>& selptr);
    static constexpr int kMaxLineDDASteps = 1 << 20;

    // Set by the constructors, by every setProperty and when getPatternBrush makes a pattern.
    bool m_bOutlineValueChanged = true;
    // Kind of the pattern: 0 solid, 1 gradient, 2 texture; the owner sets it.
    int m_enumFillType = IFillPattern::kSolid;

private:
    int m_iOutlineType = 0;
    std::shared_ptr<IFillPattern> m_pFillPattern;
    int m_iOutline = 0;
    int m_iOutlineOpacity = 100;
};
