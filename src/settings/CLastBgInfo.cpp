// The last background fill and its archived form.
#include "settings/CLastBgInfo.h"

#include "settings/ArchiveValues.h"

// Holds the fill settings and archives them as eight values in a fixed sequence, so
// encodeWithCoder and initWithCoder must change together. CLastTextInfo puts the same eight values
// in front of its own.
CLastBgInfo::CLastBgInfo(const platform::Color& gradientColor)
{
    m_GradientInfo.m_EndColor = gradientColor;
    m_GradientInfo.m_StartColor = gradientColor;
}

void CLastBgInfo::setEndColor(const platform::Color& color)
{
    // A missing end colour stays missing, unlike the start colour, which its setter fills in.
    if (m_GradientInfo.m_EndColor)
        m_GradientInfo.m_EndColor = color;
}

void CLastBgInfo::encodeWithCoder(platform::ArchiveWriter& coder) const
{
    coder.encodeInt32(m_nBrushType);
    coder.encodeInt32(m_nStretchmode);
    coder.encodeInt32(m_nHatchStyle);
    coder.encodeInt32(m_nToCenter);
    coder.encodeString(m_szTextureFile);
    settings::archive::encodeOptionalColor(coder, m_GradientInfo.m_EndColor);
    settings::archive::encodeOptionalColor(coder, m_GradientInfo.m_StartColor);
    coder.encodeInt32(m_GradientInfo.m_nLinearMode);
}

bool CLastBgInfo::initWithCoder(platform::ArchiveReader& coder)
{
    // Fields are assigned before ok() is asked, so a false result does not bring back the earlier
    // values.
    m_nBrushType = coder.decodeInt32();
    m_nStretchmode = coder.decodeInt32();
    m_nHatchStyle = coder.decodeInt32();
    m_nToCenter = coder.decodeInt32();
    m_szTextureFile = coder.decodeString();
    m_GradientInfo.m_EndColor = settings::archive::decodeOptionalColor(coder);
    m_GradientInfo.m_StartColor = settings::archive::decodeOptionalColor(coder);
    m_GradientInfo.m_nLinearMode = coder.decodeInt32();
    return coder.ok();
}
