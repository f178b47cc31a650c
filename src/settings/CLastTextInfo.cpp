// The last single-line text settings and their archived form.
#include "settings/CLastTextInfo.h"

#include "settings/ArchiveValues.h"

#include <cmath>
#include <limits>

namespace {

// The archive keeps the size as an integer number: truncated toward zero, clamped to int.
qint32 truncatedFontSize(float size)
{
    // NaN and the infinities have no integer value, so they are stored as 0.
    if (!std::isfinite(size))
        return 0;
    // A double holds each qint32 exactly, whereas a float would round the upper limit 2147483647
    // to 2147483648. So 72.9 gives 72, -3.7 gives -3 and 3e9 gives 2147483647.
    const double truncated = std::trunc(double(size));
    if (truncated <= double(std::numeric_limits<qint32>::min()))
        return std::numeric_limits<qint32>::min();
    if (truncated >= double(std::numeric_limits<qint32>::max()))
        return std::numeric_limits<qint32>::max();
    return qint32(truncated);
}

} // namespace

CLastTextInfo::CLastTextInfo()
    : CLastBgInfo(platform::Color::black())
{
}

void CLastTextInfo::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    // The base part must come first, as initWithCoder reads it first.
    CLastBgInfo::encodeWithCoder(coder);
    settings::archive::encodeOptionalColor(coder, m_ClrOutline);
    settings::archive::encodeOptionalColor(coder, m_ClrShadow);
    coder.encodeString(m_szFontName);
    coder.encodeString(m_strFontStyle);
    coder.encodeInt32(truncatedFontSize(m_nFontSize));
    coder.encodeInt32(m_nShadowDepth);
    coder.encodeInt32(m_nShadowDirection);
    coder.encodeInt32(m_nOutline);
    coder.encodeInt32(m_nWrapMode);
}

bool CLastTextInfo::initWithCoder(platform::ArchiveReader& coder)
{
    // The base result is not used; the ok() after the last value decides.
    CLastBgInfo::initWithCoder(coder);
    m_ClrOutline = settings::archive::decodeOptionalColor(coder);
    m_ClrShadow = settings::archive::decodeOptionalColor(coder);
    m_szFontName = coder.decodeString();
    m_strFontStyle = coder.decodeString();
    // The fraction is lost in a round trip: 72.5 comes back as 72.0.
    m_nFontSize = float(coder.decodeInt32());
    m_nShadowDepth = coder.decodeInt32();
    m_nShadowDirection = coder.decodeInt32();
    m_nOutline = coder.decodeInt32();
    m_nWrapMode = coder.decodeInt32();
    return coder.ok();
}
