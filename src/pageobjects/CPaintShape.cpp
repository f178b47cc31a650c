// Shapes: creation, fill, painting, copies and archive.
#include "pageobjects/CPaintShape.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CPatternManager.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"
#include "pageobjects/I_UI_Object_Info_Updater.h"
#include "pageobjects/PageObjectServices.h"
#include "pageobjects/QUBMac_DrawCanvas.h"

#include "effects/AppServices.h"
#include "effects/services/CCommonInterface.h"

#include <QFile>

#include "platform/BitmapContext.h"

#include <sys/stat.h>

#include <cmath>

namespace P = EffectProperty;

// Keeps a filled rectangle, rounded rectangle or ellipse that can be painted, resized, copied and
// archived. The fill sits in two fields, a stored fill type and an owned pattern object: setting a
// type makes a fresh pattern, and the argument setters then work on that pattern, so the type has
// to come first. getBitmap turns the pattern into a brush and paints the shape into a new bitmap.
// Resizing by handle ends in moveTo, which stores the position and refreshes the base rectangle.
// After a side file is read, a texture fill is checked, and m_bValueChanged records whether the
// picture must be rebuilt. The canvas flag selects defaults, working scale and fallback colour.
CPaintShape::CPaintShape(bool bIsForCanvas)
    : m_bIsForCanvas(bIsForCanvas)
{
    if (!m_bIsForCanvas) {
        setProperty(P::Opacity, 0);
        setPatternTypeForOutline(EffectKey::OuterOutline, IFillPattern::kSolid);
    }
}

CPaintShape::CPaintShape(const platform::Rect& r, bool bIsForCanvas)
    : CPaintObj(r)
    , m_bIsForCanvas(bIsForCanvas)
{
    if (!m_bIsForCanvas) {
        setProperty(P::Opacity,
                    pageobjects::services::profileInt(QStringLiteral("ShapeOpacity"), 0));
        // A missing colour preference gives opaque black, so the outline has a defined colour even
        // when no earlier choice was stored.
        const platform::Color colour = pageobjects::services::preferenceColor(
                                           QStringLiteral("PrevOuterOutLineColor"))
                                           .value_or(platform::Color(0, 0, 0, 1));
        setPatternTypeForOutline(EffectKey::OuterOutline, IFillPattern::kSolid);
        setProperty(P::OuterOutlineWidth,
                    pageobjects::services::profileInt(QStringLiteral("OutLineThickness"), 1));
        setProperty(P::OuterOutlineOpacity,
                    pageobjects::services::profileInt(QStringLiteral("OutLineOpacity"), 100));
        setPatternArgumentForOutline(EffectKey::OuterOutline, colour);
    }
    // Runs for backgrounds as well as ordinary shapes; the constructor without a rectangle skips
    // it and leaves the shape without a pattern.
    applyLastUsedFill();
}

CPaintShape::~CPaintShape() = default;

// In each handled mode the type is set before the arguments, because setPatternTypeForFill
// replaces the pattern object and anything set on the old one would be lost.
void CPaintShape::applyLastUsedFill()
{
    using pageobjects::services::preferenceColor;
    const int mode = pageobjects::services::preferenceInt(QStringLiteral("PrevFillModeForSHAPES"),
                                                          0);
    switch (mode) {
    case 0:
        setPatternTypeForFill(0);
        setPatternArgumentForFill(preferenceColor(QStringLiteral("PrevSoildColorForSHAPES"))
                                      .value_or(platform::Color(1, 0, 0, 1)));
        break;
    case 1:
        setPatternTypeForFill(1);
        setPatternArgumentForFill(
            pageobjects::services::preferenceInt(QStringLiteral("PrevGradientFillTypeForSHAPES"),
                                                 pageobjects::gradientfillmode::Vertical),
            preferenceColor(QStringLiteral("PrevStartColorForSHAPES"))
                .value_or(platform::Color(1, 0, 0, 1)),
            preferenceColor(QStringLiteral("PrevEndColorForSHAPES"))
                .value_or(platform::Color(0, 0, 1, 1)),
            pageobjects::brushmode::Stretched, 0, 0);
        break;
    case 2: {
        const QVariant texture = pageobjects::services::preference(
            QStringLiteral("PrevTextureFileNameInShapes"));
        // Only the presence of the preference is tested here. A stored but empty name still makes
        // a texture fill, which readWriteImageData later turns solid when the shape is read back.
        if (texture.isValid()) {
            setPatternTypeForFill(2);
            setPatternArgumentForFill(texture.toString(), pageobjects::brushmode::Stretched, 0, 0);
        } else {
            setPatternTypeForFill(0);
            setPatternArgumentForFill(platform::Color(0, 0, 0, 1));
        }
        break;
    }
    default: break; // no pattern: the first painting falls back to a solid colour
    }
}

platform::Color CPaintShape::fallbackColor() const
{
    return m_bIsForCanvas ? platform::Color(1, 1, 1, 1) : platform::Color(0, 0, 0, 1);
}

// ---- Fill ----

void CPaintShape::setPatternTypeForFill(int type)
{
    m_enumFillType = type;
    // The previous pattern is destroyed here, so pointers obtained earlier from getFillPattern no
    // longer hold, and its colours or file name are not carried over.
    m_pFillPattern = CFillPattern::make(type);
}

void CPaintShape::setPatternArgumentForFill(const platform::Color& color)
{
    // Without a pattern the colour is dropped silently. A pattern that already reports this colour
    // is left alone, so setting the same value twice does not touch it.
    if (m_pFillPattern && m_pFillPattern->getSolidColor() != std::optional<platform::Color>(color))
        m_pFillPattern->setSolidColor(color);
}

void CPaintShape::setPatternArgumentForFill(int fillMode, const platform::Color& color1,
                                            const platform::Color& color2, int bMode, int tWidth,
                                            int tHeight)
{
    CFillPattern::setGradientArguments(m_pFillPattern.get(), fillMode, color1, color2, bMode,
                                       tWidth, tHeight);
}

void CPaintShape::setPatternArgumentForFill(const QString& fileName, int bMode, int tWidth,
                                            int tHeight)
{
    CFillPattern::setTextureArguments(m_pFillPattern.get(), fileName, bMode, tWidth, tHeight);
}

int CPaintShape::getFillType() const
{
    // Asks the pattern itself, not m_enumFillType. The two can differ: after an unknown last-used
    // mode the stored type is still 0 while this returns -1.
    return m_pFillPattern ? m_pFillPattern->fillType() : -1;
}

// A source that is not a shape changes nothing. The pattern is cloned, not shared, so later edits
// to one shape's fill do not reach the other.
void CPaintShape::copyFillPatternDataFrom(const CPaintObj& source)
{
    const auto* shape = dynamic_cast<const CPaintShape*>(&source);
    if (!shape)
        return;
    m_pFillPattern = shape->m_pFillPattern ? shape->m_pFillPattern->ClonePattern() : nullptr;
    m_enumFillType = shape->m_enumFillType;
}

// Answers for two fill classes: a solid fill gives its colour and a gradient its first colour. A
// texture or a missing pattern gives no value, which callers must handle.
std::optional<platform::Color> CPaintShape::getShapeSolidColor() const
{
    if (const auto* solid = dynamic_cast<const CSolidFillPattern*>(m_pFillPattern.get()))
        return solid->solidColor();
    if (const auto* gradient = dynamic_cast<const CGradientFillPattern*>(m_pFillPattern.get()))
        return gradient->color1(); // the pattern's first colour field
    return std::nullopt;
}

std::optional<platform::Color> CPaintShape::getShapeGradientStartColor() const
{
    // Because of the shared lookup, a solid fill also reports a start colour; only the end colour
    // is limited to gradients. Use getShapeGradientEndColor or getFillType to tell the two apart.
    return getShapeSolidColor();
}

std::optional<platform::Color> CPaintShape::getShapeGradientEndColor() const
{
    if (const auto* gradient = dynamic_cast<const CGradientFillPattern*>(m_pFillPattern.get()))
        return gradient->color2();
    return std::nullopt;
}

int CPaintShape::getShapeGradientFillMode() const
{
    const auto* gradient = dynamic_cast<const CGradientFillPattern*>(m_pFillPattern.get());
    // The 0 for a fill that is not a gradient is no proof of a gradient mode, so check getFillType
    // first where the difference matters.
    return gradient ? gradient->getFillMode() : 0;
}

QString CPaintShape::getShapeStringPropertyValue(unsigned id) const
{
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(m_pFillPattern.get());
    // The name is given only when the pattern's class and the stored type both say texture. If
    // setFillType or setFillPattern changed just one of them, the result is empty.
    if (id == P::ShapeTextureFile && texture && m_enumFillType == IFillPattern::kTexture)
        return texture->getTextureFileName();
    return {};
}

void CPaintShape::updateFlipShapeFlag()
{
    if (m_pFillPattern)
        m_pFillPattern->UpdateFlipShapeFillingFlag();
}

// ---- Painting ----

bool CPaintShape::getBitmap(int bExport, IPageView*, int iMapMode)
{
    deleteBitmapImages(false);
    float scale = 1.0f;
    // A turned shape is made at its full size, as for export: its edges come to lie across the
    // pixels, and a small picture turned and then enlarged would show them blurred.
    const bool turned = getIntPropertyValue(P::RotationAngle) != 0;
    // Working pictures are reduced to save pixels. A background with a 300 by 150 base rectangle
    // becomes 75 by 37, since 37.5 is cut off, not rounded; for export or when turned it stays 300
    // by 150.
    if (!bExport && !turned) {
        if (m_bIsForCanvas) {
            scale = 0.25f;
        } else {
            const int working = pageobjects::services::profileInt(
                QStringLiteral("WorkingBitmapSize"), 3);
            // A zero or negative setting would divide by zero or give a negative size, so it
            // counts as 3.
            scale = 1.0f / float(working > 0 ? working : 3);
        }
    }
    // A rectangle with negative width or height is turned the right way round first, so that the
    // bitmap sizes do not come out negative.
    const platform::Rect r = m_rcBaseRect.standardized();
    const long width = long(float(r.width()) * scale);
    const long height = long(float(r.height()) * scale);
    std::unique_ptr<QUBMacCMBitmap> bitmap = CEffectRecord::newRGBABitmap(width, height);
    if (!bitmap)
        return false;

    // Brush and shape are laid out in bitmap pixels starting at 0, 0, not in page coordinates, so
    // the fill follows the reduced size.
    const platform::Rect area(0, 0, double(width), double(height));
    std::unique_ptr<Brush> brush = CPatternManager::GetPatternBrush(
        area, m_pFillPattern.get(), m_enumFillType, bExport != 0, iMapMode);
    if (!brush) {
        // No brush can be made: the shape turns solid for good.
        setPatternTypeForFill(IFillPattern::kSolid);
        // The replacement has to be set after the type, as the new solid pattern exists only then.
        // Both fill fields change, so later paintings and archives see a solid fill too.
        setPatternArgumentForFill(fallbackColor());
        brush = CPatternManager::GetPatternBrush(area, m_pFillPattern.get(), m_enumFillType, true,
                                                 iMapMode);
    }

    QImage view = bitmap->imageView();
    {
        // The inner block ends the current context before the bitmap is handed over below, so no
        // drawing is still bound to it when it becomes the shape's image.
        platform::BitmapContext context(view);
        platform::CurrentContextScope scope(context);
        QUBMac_DrawCanvas gr;
        if (brush) {
            switch (m_enumShape) {
            case kRectangle:
                // A half-size background fills only the left half. The division is on whole
                // numbers: a bitmap 75 pixels wide gets 37 painted columns, and the rest stays as
                // the bitmap was created.
                gr.fillRectangle(*brush,
                                 m_bIsForCanvas && m_blIsHalfSize
                                     ? platform::Rect(0, 0, double(width / 2), double(height))
                                     : area);
                break;
            case kRoundRect: gr.fillRoundRectPath(*brush, area, getHandle(9), *this); break;
            case kEllipse: gr.fillEllipse(*brush, area); break;
            default: break;
            }
        }
    }
    // Reached even when the kind painted nothing, so a true result means that a bitmap exists, not
    // that it has visible content.
    setBmpImage(std::move(bitmap));
    return true;
}

// ---- Handles and pointing ----

int CPaintShape::getHandleCount() const
{
    return m_enumShape == kRoundRect ? 9 : 8;
}

platform::Point CPaintShape::getHandle(int nHandle) const
{
    if (nHandle == 9 && m_enumShape == kRoundRect) {
        // The handle sits half the roundness in from the corner at the largest x and smallest y.
        // For a position from 0, 0 to 400, 300 and roundness 100, 60 it lies at 350, 30.
        // moveHandleTo reverses this sum, so change both together.
        const platform::Rect r = m_rcPosition.standardized();
        return {double(float(r.maxX() - m_ptRoundness.x / 2.0)),
                double(float(r.minY() + m_ptRoundness.y / 2.0))};
    }
    if (nHandle == 2 && (m_enumShape == 3 || m_enumShape == 4))
        return CPaintObj::getHandle(5);
    return CPaintObj::getHandle(nHandle);
}

int CPaintShape::getHandleCursor(int nHandle) const
{
    if (nHandle == 9 && m_enumShape == kRoundRect)
        return kCursorNinthHandle;
    return CPaintObj::getHandleCursor(nHandle);
}

int CPaintShape::hitTest(const platform::Point& point, float iZoomScale, IPageView* pView, bool,
                         bool bSelected, int iDocumentMode, int iDPI)
{
    // An unselected shape reports only whether the point is inside its position rectangle; its
    // handles are not tested.
    if (!bSelected)
        return m_rcPosition.containsPoint(point) ? 1 : 0;
    // A selected shape reports handles alone, so a point on its body gives 0 just as a miss does.
    // The first handle whose rectangle holds the point ends the search.
    for (int i = 1; i <= getHandleCount(); ++i) {
        if (!getHandleRect(i, pView, iZoomScale, iDPI, iDocumentMode).containsPoint(point))
            continue;
        // The roundness handle lies within the shape and is therefore exempt from the next test,
        // which accepts the other handles only where they stick out of the position rectangle.
        if (i == 9)
            return 9;
        return m_rcPosition.containsPoint(point) ? 0 : i;
    }
    return 0;
}

bool CPaintShape::Intersects(const platform::Rect& r) const
{
    if (!m_rcPosition.intersects(r))
        return false;
    switch (m_enumShape) {
    case kRectangle: return true;
    case kRoundRect:
    case kEllipse: return platform::BezierPath::withOval(m_rcPosition).containsPoint(r.origin);
    default: return false;
    }
}

void CPaintShape::moveTo(const platform::Rect& r)
{
    if (m_bLock)
        return;
    // Invalidated once with the old position and again after the change, so that both the area
    // left behind and the area newly covered are redrawn.
    g_CommonInterface.InvalObj(this);
    // Refuses a size below a fifth of the current bitmap on either axis. With a bitmap 500 pixels
    // wide, a width of 99 is turned down and 100 accepted. The absolute value lets rectangles with
    // negative sides pass through the same test. Without a bitmap there is no lower limit.
    if (m_pBmpImage
        && (double(m_pBmpImage->pixelsWide() / 5) > std::fabs(r.width())
            || double(m_pBmpImage->pixelsHigh() / 5) > std::fabs(r.height())))
        return;
    m_rcPosition = floatRect(r);
    // The base rectangle determines the bitmap size in getBitmap, so it has to follow each change
    // of position.
    updateBaseRect();
    g_CommonInterface.InvalObj(this);
}

int CPaintShape::moveHandleTo(int nHandle, const platform::Point& point, IPageView* pView,
                              float iZoomScale)
{
    // The sums below assume sides parallel to the axes, so a turned or skewed shape is left to the
    // base class, including its roundness handle.
    if (getIntPropertyValue(P::RotationAngle) != 0 || getIntPropertyValue(P::SkewDeltaX) != 0
        || getIntPropertyValue(P::SkewDeltaY) != 0)
        return CPaintObj::moveHandleTo(nHandle, point, pView, iZoomScale);

    const float px = float(point.x);
    const float py = float(point.y);
    if (nHandle == 9 && m_enumShape == kRoundRect) {
        const platform::Rect r = m_rcPosition.standardized();
        const float maxX = float(r.maxX());
        const float minY = float(r.minY());
        // The handle is held between the middle and the edge, and within one unit of the edge it
        // springs back to 10. For x from 0 to 400, a pointer at 399.5 gives 390 and roundness 20,
        // while one at 150 gives 200 and roundness 400, the full width.
        const float x = px >= maxX - 1 ? maxX - 10 : std::max(px, float(r.midX()));
        const float y = py <= minY + 1 ? minY + 10 : std::min(py, float(r.midY()));
        // Only the roundness is stored; position, base rectangle and bitmap stay as they are, and
        // nothing is invalidated here.
        setRoundness({2.0 * (maxX - x), 2.0 * (y - minY)});
        return 9;
    }
    // These four handles change one side alone, which would alter the proportions, so the drag is
    // ignored while proportions are kept.
    if ((nHandle == 2 || nHandle == 4 || nHandle == 6 || nHandle == 8)
        && g_CommonInterface.IsProportionChecked())
        return nHandle;

    const float ox = float(m_rcPosition.x());
    const float oy = float(m_rcPosition.y());
    const float ow = float(m_rcPosition.width());
    const float oh = float(m_rcPosition.height());
    float x = ox, y = oy, w = ow, h = oh;
    // The side opposite the handle stays fixed. Handles 1 to 3 move the edge with the larger y, 5
    // to 7 the one with the smaller y. For handle 1 on x 100, y 100, width 200, height 100 and a
    // pointer at 150, 250, x becomes 150 and both sizes 150, with the far edge still at 300.
    switch (nHandle) {
    case 1:
        x = px;
        w = ox + ow - px;
        h = py - y;
        break;
    case 2: h = py - y; break;
    case 3:
        w = px - x;
        h = py - y;
        break;
    case 4: w = px - x; break;
    case 5:
        w = px - x;
        y = py;
        h = oy + oh - py;
        break;
    case 6:
        y = py;
        h = oy + oh - py;
        break;
    case 7:
        x = px;
        w = ox + ow - px;
        y = py;
        h = oy + oh - py;
        break;
    case 8:
        x = px;
        w = ox + ow - px;
        break;
    default: return nHandle;
    }
    updateBaseRect();
    int handle = nHandle;
    // The pointer has crossed the fixed side. Handle 4 dragged to 50 on a shape starting at 100
    // gives width -50, which becomes x 50 and width 50. The flipped handle number is returned so
    // the caller can continue the drag with it.
    if (w < 0) {
        x += w;
        w = -w;
        handle = flipHandle(handle, true);
    }
    if (h < 0) {
        y += h;
        h = -h;
        handle = flipHandle(handle, false);
    }
    moveTo({x, y, w, h});
    return handle;
}

// ---- Side file ----

bool CPaintShape::storesImageBlock() const
{
    const auto controller = AppServices::controller();
    // A background stores pixels only for a texture fill outside template mode; with no
    // controller, template mode counts as off.
    if (m_bIsForCanvas)
        return m_enumFillType == IFillPattern::kTexture
            && !(controller && controller->isTemplateMode());
    return getIntPropertyValue(P::BlurSharpAmount) != 0 || getIntPropertyValue(P::AlphaFeather) != 0
        || getIntPropertyValue(P::AlphaSoftness) != 0;
}

bool CPaintShape::readWriteImageData(std::FILE* stream, bool blstore)
{
    // The base class reads first, because the checks below decide whether the bitmap just loaded
    // may stay. They do not alter the returned result.
    const bool result = CPaintObj::readWriteImageData(stream, blstore);
    if (blstore || m_enumFillType != IFillPattern::kTexture)
        return result;
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(m_pFillPattern.get());
    if (!texture || texture->getTextureFileName().isEmpty())
        repairEmptyTexture();
    else
        checkForModifiedFlag();
    return result;
}

void CPaintShape::repairEmptyTexture()
{
    const platform::Color colour = fallbackColor();
    setPatternTypeForFill(IFillPattern::kSolid);
    setPatternArgumentForFill(colour);
    // An ordinary shape may still have opacity 0 from its construction, which is raised along with
    // the new fill.
    setProperty(P::Opacity, 100);
    // These are the two preferences applyLastUsedFill reads, so the next shape starts with this
    // solid colour and not with the broken texture.
    pageobjects::services::setPreference(QStringLiteral("PrevFillModeForSHAPES"), 0);
    pageobjects::services::setPreference(QStringLiteral("PrevSoildColorForSHAPES"),
                                         QVariant::fromValue(colour.toQColor()));
    setBmpImage(nullptr);
    m_bValueChanged = true;
}

void CPaintShape::checkForModifiedFlag()
{
    const QString name = getShapeStringPropertyValue(P::ShapeTextureFile);
    struct stat info {};
    QDateTime current;
    // The texture's own date: a symbolic link is not followed.
    if (::lstat(QFile::encodeName(name).constData(), &info) == 0)
        current = QDateTime::fromSecsSinceEpoch(qint64(info.st_mtime), Qt::UTC);
    // Both dates must be valid, so a missing file or a shape without a recorded date counts as
    // changed. Fractions of a second are ignored. The recorded date is not updated here; that is
    // left to setTextureModifiedDate.
    const bool same = current.isValid() && m_tmModifiedTimeFlagForTextureFile.isValid()
        && current.toSecsSinceEpoch() == m_tmModifiedTimeFlagForTextureFile.toSecsSinceEpoch();
    if (same) {
        m_bValueChanged = false;
    } else {
        setBmpImage(nullptr);
        m_bValueChanged = true;
    }
}

// ---- Selection ----

void CPaintShape::Select()
{
    ObjectInfoUpdaters::select(*this, ObjectInfoUpdaters::Kind::Shape);
}

void CPaintShape::deSelect()
{
    ObjectInfoUpdaters::deselect(*this, ObjectInfoUpdaters::Kind::Shape);
}

// ---- Copies and archive ----

std::unique_ptr<CPaintObj> CPaintShape::Clone1() const
{
    auto copy = std::make_unique<CPaintShape>(m_bIsForCanvas);
    copy->copyGeometryFrom(*this);
    // The constructor has already given an ordinary shape opacity and outline records. They are
    // removed before the source's records are cloned, so that the copy does not end up with both.
    copy->removeAllPropertiesOfObject(true);
    copy->cloneRecordsFrom(*this);
    copy->m_pOutlineGrPath = m_pOutlineGrPath;
    copy->m_ptRoundness = m_ptRoundness;
    copy->m_enumFillType = m_enumFillType;
    copy->m_enumShape = m_enumShape;
    copy->m_pFillPattern = m_pFillPattern ? m_pFillPattern->ClonePattern() : nullptr;
    copy->m_bFlipObjectFlag = m_bFlipObjectFlag;
    copy->m_blIsHalfSize = m_blIsHalfSize;
    copy->m_tmModifiedTimeFlagForTextureFile = m_tmModifiedTimeFlagForTextureFile;
    return copy;
}

void CPaintShape::retrieveData1(const CPaintObj& source)
{
    // The old records go before the base class takes over the new ones, so source must be a
    // different object.
    removeAllPropertiesOfObject(true);
    CPaintObj::retrieveData1(source);
    // For a source of another kind the base data has already been taken over; only the shape's own
    // fields stay as they were. The canvas flag is not copied in either case.
    const auto* shape = dynamic_cast<const CPaintShape*>(&source);
    if (!shape)
        return;
    m_pFillPattern = shape->m_pFillPattern ? shape->m_pFillPattern->ClonePattern() : nullptr;
    m_enumFillType = shape->m_enumFillType;
    m_Transparency = shape->m_Transparency;
    m_enumShape = shape->m_enumShape;
    m_ptRoundness = shape->m_ptRoundness;
    m_bFlipObjectFlag = shape->m_bFlipObjectFlag;
    m_blIsHalfSize = shape->m_blIsHalfSize;
}

void CPaintShape::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    // The fields carry no names, so their order here is the format: initWithCoder must read them
    // in the same sequence and types.
    CPaintObj::encodeWithCoder(coder);
    coder.encodeFloat(float(m_ptRoundness.x));
    coder.encodeFloat(float(m_ptRoundness.y));
    coder.encodeInt32(m_enumFillType);
    coder.encodeInt32(m_Transparency);
    coder.encodeInt32(m_enumShape);
    // The pattern comes last and without a marker. Its absence is recognised by the end of the
    // data, so nothing may be written after it.
    if (m_pFillPattern)
        m_pFillPattern->encodeWithCoder(coder);
}

bool CPaintShape::initWithCoder(platform::ArchiveReader& coder)
{
    if (!decodeBase(coder))
        return false;
    const float rx = coder.decodeFloat();
    const float ry = coder.decodeFloat();
    const int fillType = coder.decodeInt32();
    const int transparency = coder.decodeInt32();
    const int kind = coder.decodeInt32();
    // The values are read into locals and stored only after this check, so short data does not
    // overwrite the shape's own fields, though the base part is already set by then.
    if (coder.failed())
        return false;
    m_ptRoundness = {rx, ry};
    m_Transparency = transparency;
    m_enumShape = kind;
    // Makes the empty pattern that the archive then fills. If the data ends here, the pattern is
    // removed again but the stored type stays.
    setPatternTypeForFill(fillType);
    // A shape archived without a pattern has nothing more.
    if (coder.atEnd())
        m_pFillPattern.reset();
    else if (m_pFillPattern && !m_pFillPattern->initWithCoder(coder))
        return false;
    return true;
}
