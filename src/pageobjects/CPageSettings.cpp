// The page settings record: accessors, copy and coder archiving.
#include "pageobjects/CPageSettings.h"

// Builds the default page settings record, keeps null strings out of its text setters, and copies
// and archives part of its fields. Clone1 and the coder pair cover the same ten values, so a
// change to that set has to be made in all three methods. The coder calls pass values without
// names, so initWithCoder must read them in exactly the order in which encodeWithCoder writes
// them.
CPageSettings::CPageSettings()
    : m_szPageDesc(QLatin1String(""))
    , m_clrOutline(1.0f, 0.0f, 0.0f, 0.0f)
    , m_strAlbmCode(QLatin1String(""))
    , m_iAlbmPosX1(430.02f)
    , m_iAlbmPosY1(307.0f)
{
}

void CPageSettings::setPageDesc(const QString& text)
{
    if (!text.isNull())
        m_szPageDesc = text;
}

void CPageSettings::setAlbmCode(const QString& code)
{
    if (!code.isNull())
        m_strAlbmCode = code;
}

void CPageSettings::setCoverPageStyle(const QString& style)
{
    if (!style.isNull())
        m_strCoverPageStyle = style;
}

void CPageSettings::setCoverPageType(const QString& type)
{
    if (!type.isNull())
        m_strCoverPageType = type;
}

CPageSettings CPageSettings::Clone1() const
{
    // The copy begins as a default record, so a field not assigned below, such as the cover size,
    // holds the constructor's value and the copy can compare unequal to its source.
    CPageSettings copy;
    copy.setPageDesc(m_szPageDesc);
    copy.m_iWidth = m_iWidth;
    copy.m_iHeight = m_iHeight;
    copy.m_iUnit = m_iUnit;
    copy.m_iDPI = m_iDPI;
    copy.m_iTopMargin = m_iTopMargin;
    copy.m_iLeftMargin = m_iLeftMargin;
    copy.m_clrOutline = m_clrOutline;
    copy.m_iOutlineSize = m_iOutlineSize;
    copy.setAlbmCode(m_strAlbmCode);
    return copy;
}

void CPageSettings::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeString(m_szPageDesc);
    coder.encodeInt32(m_iWidth);
    coder.encodeInt32(m_iHeight);
    coder.encodeInt32(m_iUnit);
    coder.encodeInt32(m_iDPI);
    // The margins are long, whose width depends on the platform, so they are written as 64 bits
    // and cast back on reading.
    coder.encodeInt64(m_iTopMargin);
    coder.encodeInt64(m_iLeftMargin);
    coder.encodeColor(m_clrOutline);
    coder.encodeInt32(m_iOutlineSize);
    coder.encodeString(m_strAlbmCode);
}

std::unique_ptr<CPageSettings> CPageSettings::initWithCoder(platform::ArchiveReader& coder)
{
    // The decoder starts from zeroed fields, so init's colour and album-code position are gone.
    auto settings = std::make_unique<CPageSettings>();
    settings->m_iAlbmPosX1 = 0.0f;
    settings->m_iAlbmPosY1 = 0.0f;
    settings->m_szPageDesc = coder.decodeString();
    settings->m_iWidth = coder.decodeInt32();
    settings->m_iHeight = coder.decodeInt32();
    settings->m_iUnit = coder.decodeInt32();
    settings->m_iDPI = coder.decodeInt32();
    settings->m_iTopMargin = static_cast<long>(coder.decodeInt64());
    settings->m_iLeftMargin = static_cast<long>(coder.decodeInt64());
    settings->m_clrOutline = coder.decodeColor();
    settings->m_iOutlineSize = coder.decodeInt32();
    settings->m_strAlbmCode = coder.decodeString();
    // One check covers all ten reads; on failure the partly filled record is destroyed here and
    // the caller gets null.
    if (coder.failed())
        return nullptr;
    return settings;
}
