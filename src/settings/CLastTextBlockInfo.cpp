// Archived form of the last multi-line text settings.
#include "settings/CLastTextBlockInfo.h"

// Archives the five text settings in a fixed order that both methods must share; decoding
// overwrites the fields first and reports through ok() last, so a failure does not restore them.
void CLastTextBlockInfo::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeString(m_strFontName);
    coder.encodeFloat(m_fFontSize);
    coder.encodeString(m_strFontStyle);
    coder.encodeColor(m_TextColor);
    coder.encodeInt32(m_iTextAlignment);
}

bool CLastTextBlockInfo::initWithCoder(platform::ArchiveReader& coder)
{
    m_strFontName = coder.decodeString();
    m_fFontSize = coder.decodeFloat();
    m_strFontStyle = coder.decodeString();
    m_TextColor = coder.decodeColor();
    m_iTextAlignment = coder.decodeInt32();
    return coder.ok();
}
