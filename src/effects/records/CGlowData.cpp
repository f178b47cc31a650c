// The glow record's settings: defaults, property access, copying and archiving.
#include "effects/records/CGlowData.h"

namespace {

// Keeps the settings of the inner and outer glow, answers them by property ID, and copies and
// archives them. Setters write the current parameters and raise m_bGlowValueChanged, while the
// previous parameters stay behind as the state to compare with. Cloning and decoding both begin
// with a freshly constructed record, whose preference or default colours are then overwritten. The
// inner glow is archived before the outer one, and decoding has to follow that order because the
// values carry no keys.
constexpr platform::Color kDefaultInnerColor{0.0f, 0.0f, 1.0f, 1.0f}; // opaque blue
constexpr platform::Color kDefaultOuterColor{1.0f, 0.0f, 0.0f, 1.0f}; // opaque red

bool isDefaultGlow(const tagINNERGLOWPARAMETERS& p, const platform::Color& colour)
{
    return p.GlowColor == colour && p.Opacity == 100 && p.Size == 0 && p.Spread == 100;
}

// Both glows pass through this one layout, so the outer parameters must stay compatible with the
// inner parameter type.
void encodeGlow(platform::ArchiveWriter& coder, const tagINNERGLOWPARAMETERS& p)
{
    // The size is made unsigned so that its low byte can be shifted into the top byte without
    // signed overflow.
    const std::uint32_t size = std::uint32_t(p.Size);
    coder.encodeColor(p.GlowColor);
    coder.encodeInt32(qint32(std::uint32_t(p.Opacity) | std::uint32_t(p.Spread) << 8));
    coder.encodeInt32(p.Size);
    // The low byte of the size is stored here a second time, and decodeGlow takes it from here.
    // Size 300 (0x12C) with spread 100 gives 0x2C000064.
    coder.encodeInt32(qint32(std::uint32_t(p.Spread) | (size & 0xFFu) << 24));
}

// Reads what encodeGlow wrote; the size's low byte comes from the third integer.
void decodeGlow(platform::ArchiveReader& coder, tagINNERGLOWPARAMETERS& p)
{
    const platform::Color colour = coder.decodeColor();
    const std::uint32_t first = std::uint32_t(coder.decodeInt32());
    const std::uint32_t second = std::uint32_t(coder.decodeInt32());
    const std::uint32_t third = std::uint32_t(coder.decodeInt32());
    // All four values are read before the test, so a failed read leaves p as it was instead of
    // half replaced.
    if (coder.failed())
        return;
    p.GlowColor = colour;
    p.Opacity = std::uint8_t(first & 0xFFu);
    // The upper three bytes come from the second integer and the low byte from the third: 300 is
    // rebuilt as 256 | 44.
    p.Size = std::int32_t((second & ~0xFFu) | ((third >> 24) & 0xFFu));
    p.Spread = std::uint8_t(third & 0xFFu);
}

} // namespace

// Both renderers are made here because innerGlow() and outerGlow() dereference their pointers
// without a test.
CGlowData::CGlowData()
    : m_poInnerGlow(std::make_unique<CInnerGlow>())
    , m_poOuterGlow(std::make_unique<COuterGlow>())
{
    m_stInnerGlowParameters.GlowColor
        = preferenceColor(QStringLiteral("PreviousColorInnerGlow")).value_or(kDefaultInnerColor);
    m_stOuterGlowParameters.GlowColor
        = preferenceColor(QStringLiteral("PreviousColorOuterGlow")).value_or(kDefaultOuterColor);
    // A record that only gets one new setting then renders just the glow of that setting.
    m_stPrevInnerGlowParameters = m_stInnerGlowParameters;
    m_stPrevOuterGlowParameters = m_stOuterGlowParameters;
}

CGlowData::~CGlowData() = default;

void CGlowData::setProperty(unsigned nPropertyID, int value)
{
    m_byGlowType_1IG_2OG = 0;
    // The 8-bit settings wrap instead of clamping: 300 is stored as 44 and -1 as 255. The sizes
    // take the full value.
    const auto low = std::uint8_t(value & 0xFF);
    switch (nPropertyID) {
    case EffectProperty::InnerGlowSize: m_stInnerGlowParameters.Size = value; break;
    case EffectProperty::InnerGlowSpread: m_stInnerGlowParameters.Spread = low; break;
    case EffectProperty::InnerGlowOpacity: m_stInnerGlowParameters.Opacity = low; break;
    case EffectProperty::OuterGlowSize: m_stOuterGlowParameters.Size = value; break;
    case EffectProperty::OuterGlowSpread: m_stOuterGlowParameters.Spread = low; break;
    case EffectProperty::OuterGlowOpacity: m_stOuterGlowParameters.Opacity = low; break;
    case EffectProperty::GlowKind: m_byCheckForReset_1IG_2OG = low; break;
    default: break;
    }
    m_bGlowValueChanged = true;
}

void CGlowData::setProperty(unsigned nPropertyID, const platform::Color& color)
{
    if (nPropertyID == EffectProperty::InnerGlowColor)
        m_stInnerGlowParameters.GlowColor = color;
    else if (nPropertyID == EffectProperty::OuterGlowColor)
        m_stOuterGlowParameters.GlowColor = color;
    m_bGlowValueChanged = true;
}

int CGlowData::getIntPropertyValue(unsigned nPropertyID) const
{
    switch (nPropertyID) {
    case EffectProperty::InnerGlowSize: return m_stInnerGlowParameters.Size;
    case EffectProperty::InnerGlowSpread: return m_stInnerGlowParameters.Spread;
    case EffectProperty::InnerGlowOpacity: return m_stInnerGlowParameters.Opacity;
    case EffectProperty::OuterGlowSize: return m_stOuterGlowParameters.Size;
    case EffectProperty::OuterGlowSpread: return m_stOuterGlowParameters.Spread;
    case EffectProperty::OuterGlowOpacity: return m_stOuterGlowParameters.Opacity;
    default: return 0;
    }
}

std::optional<platform::Color> CGlowData::getColorPropertyValue(unsigned nPropertyID) const
{
    if (nPropertyID == EffectProperty::InnerGlowColor)
        return m_stInnerGlowParameters.GlowColor;
    if (nPropertyID == EffectProperty::OuterGlowColor)
        return m_stOuterGlowParameters.GlowColor;
    return std::nullopt;
}

bool CGlowData::checkForNullity() const
{
    // The comparison uses the built-in colours, so a glow in a different preferred colour does not
    // count as default.
    if (m_byGlowType_1IG_2OG == 1)
        return isDefaultGlow(m_stInnerGlowParameters, kDefaultInnerColor);
    if (m_byGlowType_1IG_2OG == 2)
        return isDefaultGlow(m_stOuterGlowParameters, kDefaultOuterColor);
    return false;
}

std::unique_ptr<CEffectRecord> CGlowData::clone() const
{
    // The copy gets renderers of its own and starts with m_bGlowValueChanged set, so it does not
    // depend on bitmaps of the original.
    auto copy = std::make_unique<CGlowData>();
    copy->m_stInnerGlowParameters = m_stInnerGlowParameters;
    copy->m_stOuterGlowParameters = m_stOuterGlowParameters;
    copy->m_byGlowType_1IG_2OG = m_byGlowType_1IG_2OG;
    return copy;
}

void CGlowData::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    encodeGlow(coder, m_stInnerGlowParameters);
    encodeGlow(coder, m_stOuterGlowParameters);
}

std::unique_ptr<CGlowData> CGlowData::initWithCoder(platform::ArchiveReader& coder)
{
    auto record = std::make_unique<CGlowData>();
    decodeGlow(coder, record->m_stInnerGlowParameters);
    decodeGlow(coder, record->m_stOuterGlowParameters);
    // One test covers both glows; a record with only the inner glow decoded is discarded.
    if (coder.failed())
        return nullptr;
    // With previous and current equal, neither glow counts as changed, the case in which applyGlow
    // renders both that have a size above 0.
    record->m_stPrevInnerGlowParameters = record->m_stInnerGlowParameters;
    record->m_stPrevOuterGlowParameters = record->m_stOuterGlowParameters;
    return record;
}
