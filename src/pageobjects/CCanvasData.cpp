// The page canvas record: creation, routed fill and outline operations, page settings, size,
// copies and storage.
#include "pageobjects/CCanvasData.h"

#include "effects/AppServices.h"
#include "effects/records/EffectPropertyIds.h"

namespace {

namespace P = EffectProperty;

// Page settings limits of isValidPageSettings (all inclusive).
constexpr int kMaxDescriptionLength = 50;
constexpr int kMaxPageSide = 30000;
constexpr int kMaxDpi = 600;
constexpr long kMaxMargin = 10000;
constexpr int kMaxOutlineWidth = 10000;

// Null without a controller or an open album, so callers must test the result.
const IAlbumManager* openAlbum()
{
    const auto app = AppServices::controller();
    return app ? app->albumData() : nullptr;
}

std::unique_ptr<CPaintShape> asShape(std::unique_ptr<CPaintObj> object)
{
    return std::unique_ptr<CPaintShape>(dynamic_cast<CPaintShape*>(object.release()));
}

} // namespace

CCanvasData::CCanvasData()
    : m_pShapeObj(std::make_unique<CPaintShape>(platform::Rect(), true))
{
    m_pShapeObj->setEnumShape(CPaintShape::kRectangle);
    const IAlbumManager* album = openAlbum();
    // The album's width reaches the background only; the new page settings keep their own outline
    // width until setCanvasOutlineWidth sets both.
    m_pShapeObj->setProperty(P::InnerOutlineWidth, album ? album->getAlbumOutlineWidth() : 0);
}

// Unlike the default constructor, this one asks no album and leaves the shape's kind and inner
// outline width as CPaintShape made them.
CCanvasData::CCanvasData(const platform::Rect& rect)
    : m_pShapeObj(std::make_unique<CPaintShape>(rect, true))
{
}

CCanvasData::~CCanvasData() = default;

// Picks the target of the fill and outline operations. It does not fall back to the left
// background when the right one is absent, since an edit meant for the right page would then alter
// the left one; callers must test for null.
CPaintShape* CCanvasData::routed() const
{
    return m_blIsRightPos ? m_pShapeObjRight.get() : m_pShapeObj.get();
}

void CCanvasData::setPatternTypeForFill(int type)
{
    if (CPaintShape* shape = routed())
        shape->setPatternTypeForFill(type);
}

void CCanvasData::setPatternArgumentForFill(const platform::Color& color)
{
    if (CPaintShape* shape = routed())
        shape->setPatternArgumentForFill(color);
}

void CCanvasData::setPatternArgumentForFill(int fillMode, const platform::Color& color1,
                                            const platform::Color& color2, int, int, int)
{
    if (CPaintShape* shape = routed())
        shape->setPatternArgumentForFill(fillMode, color1, color2,
                                         pageobjects::brushmode::Stretched, 0, 0);
}

void CCanvasData::setPatternArgumentForFill(const QString& fileName, int, int, int)
{
    if (CPaintShape* shape = routed())
        shape->setPatternArgumentForFill(fileName, pageobjects::brushmode::Stretched, 0, 0);
}

void CCanvasData::SetPatternTypeForOutline(int type)
{
    if (CPaintShape* shape = routed())
        shape->setPatternTypeForOutline(EffectKey::InnerOutline, type);
}

void CCanvasData::setPatternArgumentForOutline(const platform::Color& color)
{
    if (CPaintShape* shape = routed())
        shape->setPatternArgumentForOutline(EffectKey::InnerOutline, color);
}

// A result of 0 is ambiguous in right position: it stands for a missing right background, but it
// is also the type of a solid fill.
int CCanvasData::getFillType() const
{
    const CPaintShape* shape = routed();
    return shape ? shape->getFillType() : 0;
}

QString CCanvasData::getTextureFillFileName() const
{
    const CPaintShape* shape = routed();
    return shape ? shape->getStringPropertyValue(P::ShapeTextureFile) : QString();
}

void CCanvasData::setShapeModifiedFlag(bool changed)
{
    if (CPaintShape* shape = routed())
        shape->m_bValueChanged = changed;
}

// This and the other getCanvas fill getters bypass routed(), so in right position they can differ
// from getFillType. They need no null test because m_pShapeObj is set by the constructors and
// never replaced by null.
int CCanvasData::getCanvasFillType() const
{
    return m_pShapeObj->getFillType();
}

std::optional<platform::Color> CCanvasData::getCanvasSolidColor() const
{
    return m_pShapeObj->getShapeSolidColor();
}

std::optional<platform::Color> CCanvasData::getCanvasGradientStartColor() const
{
    return m_pShapeObj->getShapeGradientStartColor();
}

std::optional<platform::Color> CCanvasData::getCanvasGrtadientEndColor() const
{
    return m_pShapeObj->getShapeGradientEndColor();
}

int CCanvasData::getCanvasGradientFillMode() const
{
    return m_pShapeObj->getShapeGradientFillMode();
}

// Moves the background only. The page settings, the base rectangle and the right background stay
// as they are; setCanvasSize changes them together.
void CCanvasData::setCanvasRect(const platform::Rect& rect)
{
    m_pShapeObj->setPosition(rect);
}

platform::Rect CCanvasData::getCanvasRect() const
{
    return m_pShapeObj->getPosition();
}

void CCanvasData::updateFlipShapeFlag()
{
    m_pShapeObj->updateFlipShapeFlag();
}

void CCanvasData::setCanvasOutlineWidth(int width)
{
    m_PageSettings.setOutlineWidth(width);
    // Not routed: the width goes to the left or whole background even in right position, whereas
    // the outline colour goes to the edited one.
    m_pShapeObj->setProperty(P::InnerOutlineWidth, width);
}

void CCanvasData::setCanvasOutlineColor(const platform::Color& color)
{
    m_PageSettings.setOulineColor(color);
    // Makes the outline a solid one before its colour is given. In right position without a right
    // background both calls do nothing, and only the page settings hold the new colour.
    SetPatternTypeForOutline(0);
    setPatternArgumentForOutline(color);
}

platform::Size CCanvasData::getCanvasSize() const
{
    const auto app = AppServices::controller();
    const IAlbumManager* album = app ? app->albumData() : nullptr;
    // The cover size applies only if all four conditions hold. getWidth, getHeight and the page
    // rectangles below do not look at the cover and keep using the record's own size.
    if (album && album->hasCoverPage() && app->currentAlbIdx() == 0 && !app->exportOn())
        return {album->coverPageWidth(), album->coverPageHeight()};
    return {float(m_PageSettings.getWidth()), float(m_PageSettings.getHeight())};
}

void CCanvasData::setCanvasSize(const platform::Size& size)
{
    // The fraction is cut off, not rounded: 2480.9 is stored as 2480.
    m_PageSettings.setWidth(int(float(size.width)));
    m_PageSettings.setHeight(int(float(size.height)));
    // Read back from the settings, so that the backgrounds match the stored whole units and not
    // the size passed in.
    const int w = m_PageSettings.getWidth();
    const int h = m_PageSettings.getHeight();
    // w / 2 - w is -w / 2: a canvas of 2481 by 3508 lies at (-1240.5, -1754) and keeps its full
    // size.
    const platform::Rect canvas(float(w) * 0.5f - float(w), float(h) * 0.5f - float(h), w, h);
    m_pShapeObj->setPosition(canvas);
    m_pShapeObj->setBaseRect(canvas);
    // Has to follow the storing of the size, because placeOnRightPage derives the right half from
    // the page settings.
    if (m_pShapeObjRight)
        placeOnRightPage(*m_pShapeObjRight);
}

// The left half of the centred canvas: 4000 by 3000 gives (-2000, -1500, 2000, 3000).
platform::Rect CCanvasData::getLeftPage() const
{
    const float w = float(m_PageSettings.getWidth());
    const float h = float(m_PageSettings.getHeight());
    return {w * 0.5f - w, h * 0.5f - h, w * 0.5f, h};
}

// Starts where the left page ends, at x = 0: for 4000 by 3000, 2000 - 4000 + 2000 = 0, so the page
// is (0, -1500, 2000, 3000).
platform::Rect CCanvasData::getRightPage() const
{
    const float w = float(m_PageSettings.getWidth());
    const float h = float(m_PageSettings.getHeight());
    return {w * 0.5f - w + w * 0.5f, h * 0.5f - h, w * 0.5f, h};
}

// An empty description fails, while a width, height or DPI of 0 passes. The unit and the outline
// colour are not checked.
bool CCanvasData::isValidPageSettings() const
{
    const auto within = [](long value, long max) { return value >= 0 && value <= max; };
    const qsizetype description = m_PageSettings.getPageDesc().size();
    return description >= 1 && description <= kMaxDescriptionLength
        && within(m_PageSettings.getWidth(), kMaxPageSide)
        && within(m_PageSettings.getHeight(), kMaxPageSide)
        && within(m_PageSettings.getDPI(), kMaxDpi)
        && within(m_PageSettings.getTopMargin(), kMaxMargin)
        && within(m_PageSettings.getLeftMargin(), kMaxMargin)
        && within(m_PageSettings.getOutlineWidth(), kMaxOutlineWidth);
}

std::unique_ptr<CCanvasData> CCanvasData::clone1() const
{
    auto copy = std::make_unique<CCanvasData>();
    copy->m_iDocVersion = m_iDocVersion;
    // If the clone yields no shape, the copy keeps the background its constructor made, so that
    // m_pShapeObj is never null.
    if (auto shape = asShape(m_pShapeObj->Clone1()))
        copy->m_pShapeObj = std::move(shape);
    if (m_pShapeObjRight)
        copy->m_pShapeObjRight = asShape(m_pShapeObjRight->Clone1());
    copy->m_PageSettings = m_PageSettings.Clone1();
    copy->m_blIsRightPos = m_blIsRightPos;
    return copy;
}

// The left background is refilled in place and not replaced, so pointers from getShapeObj stay
// valid. One from getShapeObjRight does not survive when the source has no right background.
void CCanvasData::retrieveData(const CCanvasData& source)
{
    if (&source == this)
        return;
    m_iDocVersion = source.m_iDocVersion;
    m_pShapeObj->retrieveData1(*source.m_pShapeObj);
    // A copy, so that the undo record and the live canvas never change each other's settings.
    m_PageSettings = source.m_PageSettings.Clone1();
    // Set before the early return below, which would otherwise leave the old position in force.
    m_blIsRightPos = source.m_blIsRightPos;
    if (!source.m_pShapeObjRight) {
        m_pShapeObjRight.reset();
        return;
    }
    // makeRightShape places the shape by the page settings, so these must already be the source's.
    if (!m_pShapeObjRight)
        m_pShapeObjRight = makeRightShape();
    m_pShapeObjRight->retrieveData1(*source.m_pShapeObjRight);
}

// initWithCoder reads the parts back by position, so their order must be the same in both.
void CCanvasData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_iDocVersion);
    coder.encodeObject(
        QString::fromLatin1(CPageSettings::kClassName),
        [this](platform::ArchiveWriter& body) { m_PageSettings.encodeWithCoder(body); });
    coder.encodeObject(QString::fromLatin1(kShapeClassName), [this](platform::ArchiveWriter& body) {
        m_pShapeObj->encodeWithCoder(body);
    });
}

std::unique_ptr<CCanvasData> CCanvasData::initWithCoder(platform::ArchiveReader& coder)
{
    auto canvas = std::make_unique<CCanvasData>();
    canvas->m_iDocVersion = coder.decodeInt32();
    std::unique_ptr<CPageSettings> settings;
    coder.decodeObject(QString::fromLatin1(CPageSettings::kClassName),
                       [&settings](platform::ArchiveReader& body) {
                           settings = CPageSettings::initWithCoder(body);
                           return settings != nullptr;
                       });
    // The background stays a page background: the canvas flag is not archived.
    auto shape = std::make_unique<CPaintShape>(true);
    const bool shapeRead = coder.decodeObject(
        QString::fromLatin1(kShapeClassName),
        [&shape](platform::ArchiveReader& body) { return shape->initWithCoder(body); });
    // Failures are gathered here: a missing part or a reader error discards the whole canvas, so a
    // caller never gets a half-read one.
    if (!settings || !shapeRead || coder.failed())
        return nullptr;
    canvas->m_PageSettings = *settings;
    // The loaded canvas has no right background and its right position is off, even if it was
    // saved from a spread; the caller has to restore both.
    canvas->m_pShapeObj = std::move(shape);
    return canvas;
}

// No mark is written here to tell whether a second block follows. Reading must therefore start
// with the same presence of a right background as writing did, or the stream position is wrong for
// whatever comes next.
void CCanvasData::readWritePageImageData(std::FILE* stream, bool blstore)
{
    m_pShapeObj->readWriteImageData(stream, blstore);
    if (m_pShapeObjRight)
        m_pShapeObjRight->readWriteImageData(stream, blstore);
}
