// The last single-line text settings: the fill of a background record, then outline, shadow,
// font and wrapping.
#pragma once

#include "settings/CLastBgInfo.h"

class CLastTextInfo : public CLastBgInfo {
public:
    static constexpr const char* kClassName = "CLastTextInfo";

    // init: as the background record but with a black to black gradient; black outline and
    // shadow, "Arial" "Regular" at 72.0, every other number 0.
    CLastTextInfo();

    void setOutlineColor(const platform::Color& color) { m_ClrOutline = color; }
    void setShadowColor(const platform::Color& color) { m_ClrShadow = color; }
    void setFontName(const QString& name) { m_szFontName = name; }
    void setFontStyle(const QString& style) { m_strFontStyle = style; }

    // The background record's eight values, then outline colour, shadow colour, font name, font
    // style, the font size as an int number (truncated toward zero), shadow depth, shadow
    // direction, outline and wrap mode (int numbers).
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    bool initWithCoder(platform::ArchiveReader& coder) override;

    std::optional<platform::Color> m_ClrOutline = platform::Color::black();
    std::optional<platform::Color> m_ClrShadow = platform::Color::black();
    QString m_szFontName = QStringLiteral("Arial");
    float m_nFontSize = 72.0f;
    QString m_strFontStyle = QStringLiteral("Regular");
    int m_nShadowDepth = 0;
    int m_nShadowDirection = 0;
    int m_nOutline = 0;
    int m_nWrapMode = 0;
};
