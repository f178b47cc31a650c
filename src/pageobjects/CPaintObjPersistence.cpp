// Page object base: copies, the sequential archive, the side-file pixel block and path
// components.
#include "pageobjects/CPaintObj.h"

#include "pageobjects/BezierPathArchive.h"

#include "effects/AppServices.h"
#include "effects/records/CGlowDataBlock.h"

#include "PictureLib/QUBMacCMBitmap.h"

namespace {

// Saves, restores and copies a page object. Each effect record sits both in a typed field and in
// m_MapWordToObProperties, and the two must share one instance, because the archive is written
// from the map while other code reads the fields. The outer archive values carry no names, so
// decodeBase must read in the exact order encodeWithCoder writes. Cached pixels use a separate
// stream, read after the archive because the decoded glow record decides whether glow pixels
// follow. The outline path can also travel as a flat list of keywords and coordinates.
QString keyString(int key)
{
    return QString::number(key);
}

// Decodes the record under an effect key as the class that key holds; null when absent or
// malformed (data never chooses the class).
template <class Record>
std::shared_ptr<Record> takeRecord(platform::ArchiveReader& dictionary, int key)
{
    if (!dictionary.containsKey(keyString(key)))
        return nullptr;
    return std::shared_ptr<Record>(decodeEffectRecord<Record>(dictionary, keyString(key)));
}

template <class Record>
void cloneInto(std::shared_ptr<Record>& field, const Record* source)
{
    // The receiver gets its own clone, so editing the copy does not reach the source. A null
    // source clears the field, which matters when the receiver already had a record there.
    field = source ? std::shared_ptr<Record>(cloneRecord(*source)) : nullptr;
}

} // namespace

void CPaintObj::cloneRecordsFrom(const CPaintObj& s)
{
    cloneInto(m_pFrameData, s.m_pFrameData.get());
    cloneInto(m_pAlphaData, s.m_pAlphaData.get());
    cloneInto(m_pColorData, s.m_pColorData.get());
    cloneInto(m_pShadowData, s.m_pShadowData.get());
    cloneInto(m_pRotationData, s.m_pRotationData.get());
    cloneInto(m_pCenterOutlineData, s.m_pCenterOutlineData.get());
    cloneInto(m_pInnerOutlineData, s.m_pInnerOutlineData.get());
    cloneInto(m_pOuterOutlineData, s.m_pOuterOutlineData.get());
    cloneInto(m_pGlowData, s.m_pGlowData.get());
    cloneInto(m_pBlurSharpData, s.m_pBlurSharpData.get());
    cloneInto(m_pSkewPerspectiveObj, s.m_pSkewPerspectiveObj.get());
    // The old entries still point at the receiver's former records, so the map is emptied and
    // refilled from the new fields. Left alone, it would save effects the copy no longer has.
    m_MapWordToObProperties.clear();
    const std::pair<int, std::shared_ptr<CEffectRecord>> entries[] = {
        {EffectKey::Frame, m_pFrameData},
        {EffectKey::Alpha, m_pAlphaData},
        {EffectKey::ColorBalance, m_pColorData},
        {EffectKey::Shadow, m_pShadowData},
        {EffectKey::Rotation, m_pRotationData},
        {EffectKey::CenterOutline, m_pCenterOutlineData},
        {EffectKey::InnerOutline, m_pInnerOutlineData},
        {EffectKey::OuterOutline, m_pOuterOutlineData},
        {EffectKey::Glow, m_pGlowData},
        {EffectKey::BlurSharp, m_pBlurSharpData},
        {EffectKey::SkewPerspective, m_pSkewPerspectiveObj},
    };
    // Null fields get no entry, because encodeWithCoder calls each record in the map without a
    // null check.
    for (const auto& [key, record] : entries)
        if (record)
            m_MapWordToObProperties[key] = record;
}

void CPaintObj::copyGeometryFrom(const CPaintObj& s)
{
    // m_bRotation and the cached picture are not copied here, so a caller that needs them must see
    // to them itself.
    m_rcPosition = s.m_rcPosition;
    m_rcBaseRect = s.m_rcBaseRect;
    m_bLock = s.m_bLock;
    m_iFlipH = s.m_iFlipH;
    m_iFlipV = s.m_iFlipV;
}

void CPaintObj::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    // Eight floats go out, position first and base rectangle second, each as x, y, width, height.
    // decodeBase takes them back as v[0] to v[3] and v[4] to v[7].
    for (const platform::Rect* r : {&m_rcPosition, &m_rcBaseRect}) {
        coder.encodeFloat(float(r->x()));
        coder.encodeFloat(float(r->y()));
        coder.encodeFloat(float(r->width()));
        coder.encodeFloat(float(r->height()));
    }
    coder.encodeBool(m_bLock);
    // A flip is kept as yes or no: a value of 2 is written as true and comes back as 1.
    coder.encodeBool(m_iFlipH != 0);
    coder.encodeBool(m_iFlipV != 0);
    coder.encodeDictionary([this](platform::ArchiveWriter& dictionary) {
        for (const auto& [key, record] : m_MapWordToObProperties)
            record->encodeObject(dictionary, keyString(key));
    });
    // Height goes before width and decodeBase takes them in that order; changing one side alone
    // would swap the two sizes without any read error.
    coder.encodeInt32(m_iBmpHeight_B4_Rotation);
    coder.encodeInt32(m_iBmpWidth_B4_Rotation);
    coder.encodeBool(m_bFlipObjectFlag);
    pageobjects::bezierarchive::encode(coder, m_pOutlineGrPath);
}

bool CPaintObj::initWithCoder(platform::ArchiveReader& coder)
{
    return decodeBase(coder);
}

bool CPaintObj::decodeBase(platform::ArchiveReader& coder)
{
    float v[8];
    for (float& f : v)
        f = coder.decodeFloat();
    const bool lock = coder.decodeBool();
    const bool flipH = coder.decodeBool();
    const bool flipV = coder.decodeBool();
    // Nothing is assigned until this fixed head has been read in full, so an archive that ends
    // early here leaves the object as it was.
    if (coder.failed())
        return false;
    m_rcPosition = {v[0], v[1], v[2], v[3]};
    m_rcBaseRect = {v[4], v[5], v[6], v[7]};
    m_bLock = lock;
    m_iFlipH = flipH ? 1 : 0;
    m_iFlipV = flipV ? 1 : 0;

    // Records the receiving kind's initialiser made do not survive unless the archive has them.
    dropRecord(m_pCenterOutlineData, EffectKey::CenterOutline);
    dropRecord(m_pInnerOutlineData, EffectKey::InnerOutline);
    dropRecord(m_pOuterOutlineData, EffectKey::OuterOutline);
    dropRecord(m_pAlphaData, EffectKey::Alpha);

    const bool dictionaryOk = coder.decodeDictionary([this](platform::ArchiveReader& d) {
        m_MapWordToObProperties.clear();
        // Puts one decoded record into its field and the map together. A null record clears the
        // field and adds no entry, so an absent effect replaces whatever the object held before.
        const auto enter = [this](int key, auto& field, auto record) {
            field = record;
            if (record)
                m_MapWordToObProperties[key] = record;
        };
        enter(EffectKey::CenterOutline, m_pCenterOutlineData,
              takeRecord<COutLineData>(d, EffectKey::CenterOutline));
        enter(EffectKey::InnerOutline, m_pInnerOutlineData,
              takeRecord<COutLineData>(d, EffectKey::InnerOutline));
        enter(EffectKey::OuterOutline, m_pOuterOutlineData,
              takeRecord<COutLineData>(d, EffectKey::OuterOutline));
        // This clears the outline path while the archive's own path is still unread. Called after
        // the final decode, it would throw that path away.
        notifyOutline();
        enter(EffectKey::Shadow, m_pShadowData, takeRecord<CShadowData>(d, EffectKey::Shadow));
        enter(EffectKey::Rotation, m_pRotationData,
              takeRecord<CRotationData>(d, EffectKey::Rotation));
        if (m_pRotationData)
            m_bRotation = true;
        enter(EffectKey::Alpha, m_pAlphaData, takeRecord<CAlphaData>(d, EffectKey::Alpha));
        enter(EffectKey::Frame, m_pFrameData, takeRecord<CPaintFrameData>(d, EffectKey::Frame));
        enter(EffectKey::ColorBalance, m_pColorData,
              takeRecord<CColorData>(d, EffectKey::ColorBalance));
        enter(EffectKey::BlurSharp, m_pBlurSharpData,
              takeRecord<CBlurSharpData>(d, EffectKey::BlurSharp));
        enter(EffectKey::SkewPerspective, m_pSkewPerspectiveObj,
              takeRecord<CSkewPerspective>(d, EffectKey::SkewPerspective));
        enter(EffectKey::Glow, m_pGlowData, takeRecord<CGlowData>(d, EffectKey::Glow));
        // A missing or malformed record only leaves its effect unset; it does not make the load
        // fail.
        return true;
    });
    if (!dictionaryOk)
        return false;
    const int height = coder.decodeInt32();
    const int width = coder.decodeInt32();
    const bool flipObject = coder.decodeBool();
    if (coder.failed())
        return false;
    m_iBmpHeight_B4_Rotation = height;
    m_iBmpWidth_B4_Rotation = width;
    m_bFlipObjectFlag = flipObject;
    // Records and geometry are already replaced by now, so a false result from here, or from the
    // check above, leaves a partly loaded object.
    return pageobjects::bezierarchive::decode(coder, m_pOutlineGrPath);
}

// ---- Side file ----

bool CPaintObj::storesImageBlock() const
{
    const auto controller = AppServices::controller();
    // While a template is saved only shapes may keep their pixels.
    if (controller && controller->isTemplateMode() && !isShape())
        return false;
    return true;
}

bool CPaintObj::readWriteImageData(std::FILE* stream, bool blstore)
{
    if (!stream)
        return false;
    if (blstore) {
        // Without a usable picture writePart is still called, with a null bitmap, because the
        // reader makes one readPart call for the object and accepts an empty block as normal.
        const bool full = m_pBmpImage && m_pBmpImage->pixelsWide() > 0 && storesImageBlock();
        if (!effects::glow_block::writePart(stream, full ? m_pBmpImage.get() : nullptr, nullptr))
            return false;
        // Glow pixels follow only a full picture. The reader makes the same choice from the block
        // result and its own m_pGlowData, so the records must be decoded before this stream is
        // read, or the two sides lose step.
        if (full && m_pGlowData)
            return m_pGlowData->readWriteImageData(stream, true);
        return true;
    }
    // An empty block is a block read: the object simply has no cached pixels. Only a damaged
    // block answers false, so the reader of the file can stop there.
    std::unique_ptr<QUBMacCMBitmap> bitmap;
    const auto part = effects::glow_block::readPart(stream, bitmap, nullptr);
    if (part != effects::glow_block::PartResult::Bitmap)
        return part == effects::glow_block::PartResult::Empty;
    setBmpImage(std::move(bitmap));
    // The result is kept and returned last, so a failed glow read still leaves the flags below set
    // for the picture that did load.
    const bool glowRead = !m_pGlowData || m_pGlowData->readWriteImageData(stream, false);
    // This call can reset m_bValueChanged to false, so it has to run before the test for turned
    // objects below sets the flag.
    checkForAlphaFrameModifiedFlag();
    if (m_pShadowData)
        m_pShadowData->m_bShadowValueChanged = true;
    if (m_pInnerOutlineData || m_pOuterOutlineData)
        m_bOutlineValueChanged = true;
    // An outline is traced from the picture before it is turned or skewed, never from these
    // cached pixels: without the outline the page file held, the object is built again.
    const bool turned = getIntPropertyValue(EffectProperty::RotationAngle) != 0
        || m_pSkewPerspectiveObj;
    if (!m_pOutlineGrPath && turned)
        m_bValueChanged = true;
    return glowRead;
}

// ---- Path components ----

QVariantList CPaintObj::pathComponents() const
{
    QVariantList list;
    if (!m_pOutlineGrPath || m_pOutlineGrPath->isEmpty())
        return list;
    // Each element becomes its keyword followed by x and y pairs in single precision: a move to
    // (10, 20) gives MoveTo, 10, 20.
    for (const platform::PathElement& e : m_pOutlineGrPath->elements()) {
        switch (e.type) {
        case platform::PathElementType::MoveTo: list << QStringLiteral("MoveTo"); break;
        case platform::PathElementType::LineTo: list << QStringLiteral("LineTo"); break;
        case platform::PathElementType::CurveTo: list << QStringLiteral("CurveTo"); break;
        case platform::PathElementType::ClosePath: list << QStringLiteral("ClosePath"); break;
        }
        for (int i = 0; i < e.pointCount(); ++i)
            list << QVariant(float(e.points[std::size_t(i)].x))
                 << QVariant(float(e.points[std::size_t(i)].y));
    }
    return list;
}

void CPaintObj::extractPathComponents(const QVariantList& a)
{
    platform::BezierPath path;
    const auto number = [&a](qsizetype i) { return double(a[i].toFloat()); };
    qsizetype i = 0;
    while (i < a.size()) {
        // Only real strings count as keywords; a number that could be converted to text is treated
        // as a stray entry.
        const bool isString = a[i].typeId() == QMetaType::QString;
        const QString word = isString ? a[i].toString() : QString();
        const auto is = [&word](const char* keyword) {
            return word.compare(QLatin1String(keyword), Qt::CaseInsensitive) == 0;
        };
        // The bound makes sure the last coordinate exists. With MoveTo at index 0, a list of 3
        // passes as 0 + 2 < 3, while a list of 2 falls to the last branch and its lone number is
        // skipped next.
        if (isString && is("MoveTo") && i + 2 < a.size()) {
            path.moveTo({number(i + 1), number(i + 2)});
            i += 3;
        } else if (isString && is("LineTo") && i + 2 < a.size()) {
            path.lineTo({number(i + 1), number(i + 2)});
            i += 3;
        } else if (isString && is("CurveTo") && i + 6 < a.size()) {
            // The list holds the two control points first and the end point last, but curveTo
            // takes the end point first, hence indexes 5 and 6 ahead of 1 to 4.
            path.curveTo({number(i + 5), number(i + 6)}, {number(i + 1), number(i + 2)},
                         {number(i + 3), number(i + 4)});
            i += 7;
        } else if (isString && is("ClosePath")) {
            path.closePath();
            i += 1;
        } else {
            i += 1; // a stray entry, or a keyword without its coordinates
        }
    }
    // The path is replaced even when the list yields nothing. It is then set but empty, which
    // pathComponents treats like no path.
    m_pOutlineGrPath = std::move(path);
}
