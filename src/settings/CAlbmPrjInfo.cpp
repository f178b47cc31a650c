// The last project settings and their archived form.
#include "settings/CAlbmPrjInfo.h"

#include "settings/ArchiveValues.h"

CAlbmPrjInfo::CAlbmPrjInfo()
    : m_clrOutline(platform::Color(1.0f, 0.0f, 0.0f, 1.0f))
{
}

void CAlbmPrjInfo::setOutlineColor(const platform::Color& color)
{
    // The test is on the optional itself, so a record read with a null colour stays without one.
    if (m_clrOutline)
        m_clrOutline = color;
}

// The values have no keys: their order is the format, and initWithCoder must read them in the same
// one.
void CAlbmPrjInfo::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeBool(m_blIsPanaromic != 0);
    coder.encodeBool(m_blFirstPgPos != 0);
    settings::archive::encodeOptionalColor(coder, m_clrOutline);
    coder.encodeInt32(m_nOutlineSize);
    coder.encodeString(m_szProjPath);
    coder.encodeString(m_szProjName);
    coder.encodeBool(m_blIsBorder != 0);
}

// Fields are overwritten as they are read, before ok() is known. Flags come back as exactly 0 or
// 1.
bool CAlbmPrjInfo::initWithCoder(platform::ArchiveReader& coder)
{
    m_blIsPanaromic = coder.decodeBool() ? 1 : 0;
    m_blFirstPgPos = coder.decodeBool() ? 1 : 0;
    m_clrOutline = settings::archive::decodeOptionalColor(coder);
    m_nOutlineSize = coder.decodeInt32();
    m_szProjPath = coder.decodeString();
    m_szProjName = coder.decodeString();
    m_blIsBorder = coder.decodeBool() ? 1 : 0;
    return coder.ok();
}
