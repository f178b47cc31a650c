// The last multi-line text settings: font, size, colour and alignment.
#pragma once

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"

#include <QString>

// Holds the text settings with their defaults, which apply until a setter or initWithCoder
// replaces them, and leaves the archived order to its two coder methods.
class CLastTextBlockInfo {
public:
    static constexpr const char* kClassName = "CLastTextBlockInfo";

    void setFontName(const QString& name) { m_strFontName = name; }
    void setFontStyle(const QString& style) { m_strFontStyle = style; }
    void setFontSize(float size) { m_fFontSize = size; }
    void setTextAlignment(int alignment) { m_iTextAlignment = alignment; }
    void setTextColor(const platform::Color& color) { m_TextColor = color; }

    const QString& getFontName() const { return m_strFontName; }
    const QString& getFontStyle() const { return m_strFontStyle; }
    float getFontSize() const { return m_fFontSize; }
    int getTextAlignment() const { return m_iTextAlignment; }
    const platform::Color& getTextColor() const { return m_TextColor; }

    // Font name, font size (float value), font style, text colour, alignment (int value).
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // False when the reader is not ok after the last value; discard the object then, as its fields
    // have been overwritten.
    bool initWithCoder(platform::ArchiveReader& coder);

    QString m_strFontName = QStringLiteral("Arial");
    QString m_strFontStyle = QStringLiteral("Regular");
    // Archived as a float, so a size such as 24.5 keeps its fraction, unlike in CLastTextInfo.
    float m_fFontSize = 24.0f;
    platform::Color m_TextColor = platform::Color::black();
    // Neither the setter nor decoding checks its range.
    int m_iTextAlignment = 2;
};
