// The outline record's settings: defaults, property access, brush colour, copying and archiving.
#include "effects/records/COutLineData.h"

namespace {

// Matches the width IDs of all three outlines without looking at the record's own type.
// setProperty and getIntPropertyValue both choose the field through this test, so a width written
// under one ID reads back under the other two.
bool isWidthID(unsigned id)
{
    return id == EffectProperty::CenterOutlineWidth || id == EffectProperty::InnerOutlineWidth
        || id == EffectProperty::OuterOutlineWidth;
}

bool isOpacityID(unsigned id)
{
    return id == EffectProperty::CenterOutlineOpacity || id == EffectProperty::InnerOutlineOpacity
        || id == EffectProperty::OuterOutlineOpacity;
}

// Fallback colours for a record without a pattern. getPatternBrush picks among all three by type,
// while getColorPropertyValue uses only the blue.
constexpr platform::Color kBlue{0.0f, 0.0f, 1.0f, 1.0f};
constexpr platform::Color kRed{1.0f, 0.0f, 0.0f, 1.0f};
constexpr platform::Color kGreen{0.0f, 1.0f, 0.0f, 1.0f};

} // namespace

COutLineData::COutLineData() = default;

COutLineData::COutLineData(int iOutlineType)
    : m_iOutlineType(iOutlineType)
{
}

COutLineData::~COutLineData() = default;

int COutLineData::effectKey() const
{
    switch (m_iOutlineType) {
    case kCenterOutline: return EffectKey::CenterOutline;
    case kInnerOutline: return EffectKey::InnerOutline;
    case kOuterOutline: return EffectKey::OuterOutline;
    default: return 0;
    }
}

void COutLineData::setProperty(unsigned nPropertyID, int value)
{
    if (isWidthID(nPropertyID))
        m_iOutline = value;
    else if (isOpacityID(nPropertyID))
        m_iOutlineOpacity = value;
    m_bOutlineValueChanged = true;
}

int COutLineData::getIntPropertyValue(unsigned nPropertyID) const
{
    if (isWidthID(nPropertyID))
        return m_iOutline;
    if (isOpacityID(nPropertyID))
        return m_iOutlineOpacity;
    return 0;
}

std::optional<platform::Color> COutLineData::getColorPropertyValue(unsigned /*nPropertyID*/) const
{
    // Reading never creates a pattern. An inner outline therefore answers no colour until
    // getPatternBrush has given it its red one, or a pattern has been set.
    if (m_pFillPattern)
        return m_pFillPattern->getSolidColor();
    if (m_iOutlineType == kCenterOutline)
        return kBlue;
    return std::nullopt;
}

std::optional<platform::Color> COutLineData::getPatternBrush(const platform::Rect& /*rect*/,
                                                             bool /*bExport*/)
{
    std::optional<platform::Color> colour;
    if (m_pFillPattern) {
        // Leaves before the opacity is looked at, so a pattern that is not solid stays unaltered.
        if (m_pFillPattern->fillType() != IFillPattern::kSolid)
            return std::nullopt;
        colour = m_pFillPattern->getSolidColor();
    } else {
        switch (m_iOutlineType) {
        case kCenterOutline: colour = kBlue; break;
        case kInnerOutline: colour = kRed; break;
        case kOuterOutline: colour = kGreen; break;
        // Type 0 ends here without a colour but still gets a solid pattern below; its brush is
        // then black with the opacity as alpha.
        default: break;
        }
        // When make() answers null, the fill type and the changed flag are set all the same. The
        // brush is still returned but stored nowhere, and the next call tries again.
        m_pFillPattern = IFillPattern::make(IFillPattern::kSolid);
        m_enumFillType = IFillPattern::kSolid;
        m_bOutlineValueChanged = true;
        if (m_pFillPattern && colour)
            m_pFillPattern->setSolidColor(*colour);
    }
    // Tested after the pattern is made, so a negative opacity yields no brush yet can leave a new
    // pattern behind.
    if (m_iOutlineOpacity < 0)
        return std::nullopt;
    // A pattern without a colour gives black components, as an unset colour always did.
    const platform::Color base = colour.value_or(platform::Color(0.0f, 0.0f, 0.0f, 0.0f));
    // The opacity replaces the alpha instead of multiplying it. At opacity 50 each call gives 0.5,
    // however often the result has been stored back.
    const platform::Color brush(base.red, base.green, base.blue, float(m_iOutlineOpacity) / 100.0f);
    // The pattern may be shared through setFillPattern or getFillPattern, so this write reaches
    // its other holders too.
    if (m_pFillPattern)
        m_pFillPattern->setSolidColor(brush);
    return brush;
}

void COutLineData::setFillPattern(std::shared_ptr<IFillPattern> pattern)
{
    m_pFillPattern = std::move(pattern);
}

std::unique_ptr<CEffectRecord> COutLineData::clone() const
{
    // The constructor sets m_bOutlineValueChanged and nothing here copies it, so a clone starts as
    // changed whatever the source's flag says.
    auto copy = std::make_unique<COutLineData>(m_iOutlineType);
    copy->m_iOutline = m_iOutline;
    copy->m_iOutlineOpacity = m_iOutlineOpacity;
    copy->m_enumFillType = m_enumFillType;
    // A cloned pattern, not a shared one: otherwise getPatternBrush on the copy would write its
    // alpha into the original's pattern.
    if (m_pFillPattern)
        copy->m_pFillPattern = m_pFillPattern->Clone();
    return copy;
}

void COutLineData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    // The values carry no keys, so this order must match initWithCoder exactly. The pattern has to
    // come last, because its absence is recognised by the archive ending after the four numbers.
    coder.encodeInt32(m_iOutline);
    coder.encodeInt32(m_iOutlineOpacity);
    coder.encodeInt32(m_enumFillType);
    coder.encodeInt32(m_iOutlineType);
    if (m_pFillPattern)
        m_pFillPattern->encodeWithCoder(coder);
}

std::unique_ptr<COutLineData> COutLineData::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<COutLineData>();
    // A decoded record starts from cleared fields, not from the defaults of a new one.
    record->m_bOutlineValueChanged = false;
    record->m_iOutline = coder.decodeInt32();
    record->m_iOutlineOpacity = coder.decodeInt32();
    record->m_enumFillType = coder.decodeInt32();
    record->m_iOutlineType = coder.decodeInt32();
    // Checked before the fill type is used to choose a pattern, so a short or damaged header gives
    // null instead of a half-filled record.
    if (coder.failed())
        return nullptr;
    // A record archived without a pattern ends here whatever its fill type says.
    if (coder.atEnd())
        return record;
    // A null pattern here is not an error: the record is returned without one, and the remaining
    // values stay unread.
    std::unique_ptr<IFillPattern> pattern = IFillPattern::make(record->m_enumFillType);
    if (pattern) {
        if (!pattern->initWithCoder(coder) || coder.failed())
            return nullptr;
        record->m_pFillPattern = std::move(pattern);
    }
    return record;
}
