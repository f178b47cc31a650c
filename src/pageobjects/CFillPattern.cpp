// Fill patterns: the shared base archive, the factory by fill type and the pattern manager.
#include "pageobjects/CFillPattern.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPatternManager.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include "PictureLib/QUBMacCMBitmap.h"

// Creates, copies, archives and configures the fills of page objects and turns them into brushes.
// CPatternManager picks the class through CFillPattern::make and later asks the pattern for a
// brush through the virtual PrepareBrush, passing the tile instead of the shape's rectangle for
// tiled gradients and textures. The base reads and writes the shared values and leaves the rest to
// each kind's encodeFields and decodeFields, which must agree on order. Cloning goes through this
// copy constructor, which leaves the flip flag off.
CFillPattern::CFillPattern(const CFillPattern& other)
    : IFillPattern()
    , m_iBrushMode(other.m_iBrushMode)
    , m_iTiledHeight(other.m_iTiledHeight)
    , m_iTiledWidth(other.m_iTiledWidth)
    , m_bFlipFillingFlag(false)
{
}

void CFillPattern::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_iBrushMode);
    coder.encodeInt32(m_iTiledHeight);
    coder.encodeInt32(m_iTiledWidth);
    // The kind's fields follow the three shared ones. The fill type is not written here, so a
    // reader must already have created the right class before it calls initWithCoder.
    encodeFields(coder);
}

bool CFillPattern::initWithCoder(platform::ArchiveReader& coder)
{
    m_iBrushMode = pageobjects::brushmode::Stretched;
    m_iTiledHeight = 0;
    m_iTiledWidth = 0;
    m_bFlipFillingFlag = false;
    // Everything goes back to its defaults before the first read, so a failure in the shared
    // values leaves a plain default pattern rather than the previous settings.
    resetFields();
    // Read in the order written, height before width, unlike the width-first argument order of
    // setTiledSize.
    const int mode = coder.decodeInt32();
    const int height = coder.decodeInt32();
    const int width = coder.decodeInt32();
    if (coder.failed())
        return false;
    m_iBrushMode = mode;
    m_iTiledHeight = height;
    m_iTiledWidth = width;
    // If only the kind's fields fail, the result is false but the shared values just stored
    // remain, so a caller should discard the pattern.
    decodeFields(coder);
    return !coder.failed();
}

// Fallback for a kind that does not override it; callers must be ready for a null brush.
std::unique_ptr<Brush> CFillPattern::PrepareBrush(const platform::Rect&, bool, int)
{
    return nullptr;
}

void CFillPattern::setGradientArguments(CFillPattern* pattern, int fillMode,
                                        const platform::Color& color1,
                                        const platform::Color& color2, int brushMode,
                                        int tiledWidth, int tiledHeight)
{
    // The cast gives null for a null pattern as well as for another kind, so both cases end here
    // without a change.
    auto* gradient = dynamic_cast<CGradientFillPattern*>(pattern);
    if (!gradient)
        return;
    gradient->setBrushMode(brushMode);
    // Outside tiled mode the size arguments are ignored and the earlier tile size is kept, ready
    // for a later switch back to tiling.
    if (brushMode == pageobjects::brushmode::Tiled)
        gradient->setTiledSize(tiledWidth, tiledHeight);
    const platform::Color colours[2] = {color1, color2};
    gradient->setGradientColors(colours);
    gradient->setFillMode(fillMode);
}

void CFillPattern::setTextureArguments(CFillPattern* pattern, const QString& fileName,
                                       int brushMode, int tiledWidth, int tiledHeight)
{
    auto* texture = dynamic_cast<CTextureFillPattern*>(pattern);
    if (!texture)
        return;
    texture->setBrushMode(brushMode);
    // The tile size follows the same rule as for gradients: only tiled mode stores it.
    if (brushMode == pageobjects::brushmode::Tiled)
        texture->setTiledSize(tiledWidth, tiledHeight);
    texture->setTextureFileName(fileName);
}

std::unique_ptr<CFillPattern> CFillPattern::make(int fillType)
{
    switch (fillType) {
    case kSolid: return std::make_unique<CSolidFillPattern>();
    case kGradient: return std::make_unique<CGradientFillPattern>();
    case kTexture: return std::make_unique<CTextureFillPattern>();
    default: return nullptr;
    }
}

// ---- Solid ----

std::unique_ptr<CFillPattern> CSolidFillPattern::ClonePattern() const
{
    return std::unique_ptr<CFillPattern>(new CSolidFillPattern(*this));
}

// The rectangle is ignored, since one colour fills every shape and tile alike.
std::unique_ptr<Brush> CSolidFillPattern::PrepareBrush(const platform::Rect&, bool, int)
{
    auto brush = std::make_unique<SolidBrush>();
    brush->setColor(m_clSolidColor);
    return brush;
}

void CSolidFillPattern::encodeFields(platform::ArchiveWriter& coder) const
{
    coder.encodeColor(m_clSolidColor);
}

void CSolidFillPattern::decodeFields(platform::ArchiveReader& coder)
{
    // Decoded into a local first, so a failed read leaves the current colour in place.
    const platform::Color color = coder.decodeColor();
    if (!coder.failed())
        m_clSolidColor = color;
}

// ---- Gradient ----

std::unique_ptr<CFillPattern> CGradientFillPattern::ClonePattern() const
{
    // Uses new directly because the copy constructor is private, which std::make_unique could not
    // reach.
    return std::unique_ptr<CFillPattern>(new CGradientFillPattern(*this));
}

// Called by initWithCoder before decoding; these values must stay equal to the member
// initialisers, so that a reset pattern matches a new one.
void CGradientFillPattern::resetFields()
{
    m_nscGradient1 = platform::Color::white();
    m_nscGradient2 = platform::Color::clear();
    m_iFillMode = pageobjects::gradientfillmode::FromCorners;
}

void CGradientFillPattern::setGradientColors(std::span<const platform::Color> colors)
{
    if (colors.size() > 0 && colors[0] != m_nscGradient1)
        m_nscGradient1 = colors[0];
    if (colors.size() > 1 && colors[1] != m_nscGradient2)
        m_nscGradient2 = colors[1];
}

// Chooses the builder by fill mode alone; the export flag and mapping mode play no part. It cannot
// be const, because the diagonal builder may change m_iFillMode.
std::unique_ptr<Brush> CGradientFillPattern::PrepareBrush(const platform::Rect& rect, bool, int)
{
    switch (m_iFillMode) {
    case pageobjects::gradientfillmode::Vertical:
    case pageobjects::gradientfillmode::Horizontal: return PrepareBrushForHoriVertiDrawing(rect);
    case pageobjects::gradientfillmode::ForwardDiagonal:
    case pageobjects::gradientfillmode::BackwardDiagonal:
        return PrepareBrushForFWDAndBKWDDiagonalDrawing(rect);
    case pageobjects::gradientfillmode::FromCenter:
    case pageobjects::gradientfillmode::FromCorners:
        return PrepareBrushForDrawingFromCentersAndCorners(rect);
    case pageobjects::gradientfillmode::RadialInside:
    case pageobjects::gradientfillmode::RadialOutside:
        return PrepareBrushForInsideOutsideRadialDrawing(rect);
    default: return nullptr;
    }
}

std::unique_ptr<Brush> CGradientFillPattern::PrepareBrushForHoriVertiDrawing(
    const platform::Rect& rect) const
{
    auto brush = std::make_unique<LinearGradientBrush>();
    const bool vertical = m_iFillMode == pageobjects::gradientfillmode::Vertical;
    // Only the horizontal mode reacts to the flag: colour 2 is then passed first. The swap is made
    // in the arguments, so the stored colours and the archive keep their order.
    const bool exchange = m_bFlipFillingFlag
        && m_iFillMode == pageobjects::gradientfillmode::Horizontal;
    brush->linGrBrush(exchange ? m_nscGradient2 : m_nscGradient1,
                      exchange ? m_nscGradient1 : m_nscGradient2, rect, vertical ? 1 : 0);
    return brush;
}

std::unique_ptr<Brush> CGradientFillPattern::PrepareBrushForFWDAndBKWDDiagonalDrawing(
    const platform::Rect& rect)
{
    // The new mode is written back to the member, so getFillMode and encodeFields see it too. This
    // must come before the brush is set up, as the direction code below is chosen from the updated
    // mode.
    if (m_bFlipFillingFlag)
        m_iFillMode = m_iFillMode == pageobjects::gradientfillmode::ForwardDiagonal
            ? pageobjects::gradientfillmode::BackwardDiagonal
            : pageobjects::gradientfillmode::ForwardDiagonal;
    auto brush = std::make_unique<LinearGradientBrush>();
    brush->linGrBrush(m_nscGradient1, m_nscGradient2, rect,
                      m_iFillMode == pageobjects::gradientfillmode::BackwardDiagonal ? 3 : 2);
    return brush;
}

std::unique_ptr<Brush> CGradientFillPattern::PrepareBrushForDrawingFromCentersAndCorners(
    const platform::Rect& rect) const
{
    auto brush = std::make_unique<PathGradientBrush>();
    // The flip flag is not consulted here. The two modes share the colour order and differ only in
    // the last argument.
    brush->pathGrBrush(m_nscGradient1, m_nscGradient2, rect,
                       m_iFillMode == pageobjects::gradientfillmode::FromCenter ? 4 : 5);
    return brush;
}

// A mirrored radial gradient looks the same as the unmirrored one, so the flag is ignored and
// the mode kept.
std::unique_ptr<Brush> CGradientFillPattern::PrepareBrushForInsideOutsideRadialDrawing(
    const platform::Rect& rect) const
{
    auto brush = std::make_unique<PathGradientBrush>();
    const bool outside = m_iFillMode == pageobjects::gradientfillmode::RadialOutside;
    // Both radial modes pass 5, the value FromCorners uses as well; inside and outside differ only
    // in which colour comes first.
    brush->pathGrBrush(outside ? m_nscGradient2 : m_nscGradient1,
                       outside ? m_nscGradient1 : m_nscGradient2, rect, 5);
    return brush;
}

void CGradientFillPattern::encodeFields(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_iFillMode);
    coder.encodeColor(m_nscGradient1);
    coder.encodeColor(m_nscGradient2);
}

void CGradientFillPattern::decodeFields(platform::ArchiveReader& coder)
{
    const int mode = coder.decodeInt32();
    const platform::Color c1 = coder.decodeColor();
    const platform::Color c2 = coder.decodeColor();
    // All or nothing: one failed read keeps the mode and both colours as they were. The mode is
    // not checked against the known ones; an unknown value is stored and makes PrepareBrush return
    // null.
    if (coder.failed())
        return;
    m_iFillMode = mode;
    m_nscGradient1 = c1;
    m_nscGradient2 = c2;
}

// ---- Pattern manager ----

void CPatternManager::CreatePattern(std::unique_ptr<CFillPattern>& pattern) const
{
    // For an unknown fill type make returns null and the caller's existing pattern stays
    // untouched.
    if (auto made = CFillPattern::make(m_enumFillType))
        pattern = std::move(made);
}

void CPatternManager::setFillPattern(std::unique_ptr<CFillPattern>& pattern, int fillType)
{
    // Must be set before CreatePattern, which reads the type from this member.
    m_enumFillType = fillType;
    // Dropping the old pattern first means that an unknown type leaves the caller with null, where
    // CreatePattern alone would keep the old one. Its colours, brush mode and tile size are lost
    // even if the type is the same.
    pattern.reset();
    CreatePattern(pattern);
}

std::unique_ptr<Brush> CPatternManager::GetPatternBrush(const platform::Rect& rect,
                                                        CFillPattern* pattern, int fillType,
                                                        bool bExport, int mappingMode)
{
    if (!pattern)
        return nullptr;
    // Decides by the caller's fillType, not by the pattern's own class, so the two should agree. A
    // solid fill skips the tile step, whatever its brush mode.
    switch (fillType) {
    case IFillPattern::kSolid: return pattern->PrepareBrush(rect, bExport, mappingMode);
    case IFillPattern::kGradient:
    case IFillPattern::kTexture: {
        platform::Rect r = rect;
        // A tiled fill is prepared for one tile at the origin: with a tile of 40 by 30, a shape of
        // 200 by 100 gets a brush for (0, 0, 40, 30). In the other modes the brush spans the
        // shape's rectangle.
        if (pattern->getBrushMode() == pageobjects::brushmode::Tiled)
            r = platform::Rect(0, 0, pattern->getTiledWidth(), pattern->getTiledHeight());
        return pattern->PrepareBrush(r, bExport, mappingMode);
    }
    default: return nullptr;
    }
}
