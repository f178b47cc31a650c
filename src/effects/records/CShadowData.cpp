// The shadow record's settings: defaults, property access, copying and archiving.
#include "effects/records/CShadowData.h"

#include "PictureLib/QUBMacCMBitmap.h"

// Holds the settings from which the shadow picture is rendered, and the cached picture itself.
// Each accepted setter call raises m_bShadowValueChanged, which tells the owner that the cache no
// longer matches the settings. Copies and archives carry the settings alone, so a record made
// either way starts without a picture and with the flag raised. A new record takes its colour from
// the stored preference if there is one.
CShadowData::CShadowData()
    : m_clShadowColor(preferenceColor(QStringLiteral("PreviousColorForShadow"))
                          .value_or(platform::Color::black()))
{
}

CShadowData::~CShadowData() = default;

void CShadowData::setProperty(unsigned nPropertyID, int iValue)
{
    switch (nPropertyID) {
    case EffectProperty::ShadowDepth: m_iShadowDepth = iValue; break;
    case EffectProperty::ShadowSoftness: m_iShadowSoftness = iValue; break;
    case EffectProperty::ShadowOpacity: m_iShadowOpacity = iValue; break;
    case EffectProperty::ShadowDirection: m_iShadowDirection = iValue; break;
    // An unknown id leaves before the flag is raised, so it causes no new rendering.
    default: return;
    }
    // Raised even when the value equals the old one; values are stored without a range check.
    m_bShadowValueChanged = true;
}

void CShadowData::setProperty(unsigned nPropertyID, const platform::Color& clValue)
{
    if (nPropertyID != EffectProperty::ShadowColor)
        return;
    m_clShadowColor = clValue;
    m_bShadowValueChanged = true;
}

int CShadowData::getIntPropertyValue(unsigned nPropertyID) const
{
    switch (nPropertyID) {
    case EffectProperty::ShadowDepth: return m_iShadowDepth;
    case EffectProperty::ShadowSoftness: return m_iShadowSoftness;
    case EffectProperty::ShadowOpacity: return m_iShadowOpacity;
    case EffectProperty::ShadowDirection: return m_iShadowDirection;
    default: return 0;
    }
}

std::optional<platform::Color> CShadowData::getColorPropertyValue(unsigned nPropertyID) const
{
    // An empty optional means that the id is no colour property, which black could not express.
    if (nPropertyID != EffectProperty::ShadowColor)
        return std::nullopt;
    return m_clShadowColor;
}

bool CShadowData::checkForNullity() const
{
    return m_iShadowDepth == 0 && m_iShadowDirection == 0 && m_iShadowOpacity == 100
        && m_iShadowSoftness == 0 && m_clShadowColor == platform::Color::black();
}

std::unique_ptr<CEffectRecord> CShadowData::clone() const
{
    auto copy = std::make_unique<CShadowData>();
    copy->m_iShadowDirection = m_iShadowDirection;
    copy->m_iShadowDepth = m_iShadowDepth;
    copy->m_iShadowOpacity = m_iShadowOpacity;
    copy->m_iShadowSoftness = m_iShadowSoftness;
    // Needed even for black, because the constructor may have put the preference colour into the
    // copy. A new setting has to be added here, in checkForNullity and in both archive methods.
    copy->m_clShadowColor = m_clShadowColor;
    return copy;
}

void CShadowData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    // The values carry no names, so initWithCoder must read them in exactly this order.
    coder.encodeInt32(m_iShadowDirection);
    coder.encodeInt32(m_iShadowDepth);
    coder.encodeInt32(m_iShadowOpacity);
    coder.encodeInt32(m_iShadowSoftness);
    coder.encodeColor(m_clShadowColor);
}

std::unique_ptr<CShadowData> CShadowData::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<CShadowData>();
    record->m_iShadowDirection = coder.decodeInt32();
    record->m_iShadowDepth = coder.decodeInt32();
    record->m_iShadowOpacity = coder.decodeInt32();
    record->m_iShadowSoftness = coder.decodeInt32();
    record->m_clShadowColor = coder.decodeColor();
    // One test after all the reads is enough, as the half-filled record is simply dropped.
    if (coder.failed())
        return nullptr;
    return record;
}

void CShadowData::deleteShadowBitmap()
{
    // The flag stays as it is: a caller who wants a new picture has to raise it.
    m_pBmpShadow.reset();
}

platform::Size CShadowData::getShadowImageSize() const
{
    if (!m_pBmpShadow)
        return {};
    // These are pixels; getShadowRect converts them to page units.
    return {double(m_pBmpShadow->pixelsWide()), double(m_pBmpShadow->pixelsHigh())};
}
