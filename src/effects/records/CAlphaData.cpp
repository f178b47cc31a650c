// The alpha mask record's settings: defaults, property access, copying and archiving.
#include "effects/records/CAlphaData.h"

// Keeps the settings of the alpha mask effect and moves them between property IDs, copies and
// archives. The setters and getters map IDs to the same four fields that checkForNullity, clone
// and the two coder methods use, so a new setting has to be added to each of them. Rendering reads
// these fields directly.
CAlphaData::CAlphaData() = default;

// Unknown IDs are ignored and values are stored without a range check.
void CAlphaData::setProperty(unsigned nPropertyID, int value)
{
    switch (nPropertyID) {
    case EffectProperty::AlphaSoftness: m_iSoftness = value; break;
    case EffectProperty::AlphaFeather: m_iFeather = value; break;
    case EffectProperty::Opacity: m_iOpacity = value; break;
    default: break;
    }
}

void CAlphaData::setProperty(unsigned nPropertyID, const QString& strFileName)
{
    if (nPropertyID == EffectProperty::AlphaMaskFile)
        m_strAlphaFileName = strFileName;
}

// An unknown ID gives 0, which a caller cannot tell from a setting of 0.
int CAlphaData::getIntPropertyValue(unsigned nPropertyID) const
{
    switch (nPropertyID) {
    case EffectProperty::AlphaSoftness: return m_iSoftness;
    case EffectProperty::AlphaFeather: return m_iFeather;
    case EffectProperty::Opacity: return m_iOpacity;
    default: return 0;
    }
}

QString CAlphaData::getStringPropertyValue(unsigned nPropertyID) const
{
    return nPropertyID == EffectProperty::AlphaMaskFile ? m_strAlphaFileName : QString();
}

bool CAlphaData::checkForNullity() const
{
    return m_strAlphaFileName.isEmpty() && m_iOpacity == 100 && m_iSoftness == 0 && m_iFeather == 0;
}

// Fields are copied one by one so that the change flag keeps its initial true and the copy counts
// as not yet rendered.
std::unique_ptr<CEffectRecord> CAlphaData::clone() const
{
    auto copy = std::make_unique<CAlphaData>();
    copy->m_strAlphaFileName = m_strAlphaFileName;
    copy->m_iOpacity = m_iOpacity;
    copy->m_iSoftness = m_iSoftness;
    copy->m_iFeather = m_iFeather;
    copy->m_bFlipObjectFlag = m_bFlipObjectFlag;
    return copy;
}

void CAlphaData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeString(m_strAlphaFileName);
    coder.encodeInt32(m_iOpacity);
    coder.encodeInt32(m_iSoftness);
    coder.encodeInt32(m_iFeather);
}

// Values are read in the order encodeWithCoder writes them, since the archive holds no keys. One
// failure check after the last read covers all four.
std::unique_ptr<CAlphaData> CAlphaData::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<CAlphaData>();
    // A decoded record starts from cleared fields, not from the defaults of a new one.
    record->m_bAlphaDataChanged = false;
    record->m_strAlphaFileName = coder.decodeString();
    record->m_iOpacity = coder.decodeInt32();
    record->m_iSoftness = coder.decodeInt32();
    record->m_iFeather = coder.decodeInt32();
    if (coder.failed())
        return nullptr;
    return record;
}
