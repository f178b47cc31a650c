// A font of one face at one size in user-space units (the stand-in for the Mac's NSFont): made by
// name, measured, and turned into glyph outlines.
#pragma once

#include "platform/BezierPath.h"
#include "platform/Geometry.h"

#include <QFont>
#include <QRawFont>
#include <QString>

#include <optional>

namespace platform {

// The size is the em size in user-space units (a 50-unit font on a bitmap is 50 pixels high per
// em), fractions allowed; layout and outlines use design metrics, no hinting. A Font is a value;
// each thread uses its own copies.
class Font {
public:
    // The font of a member font name (FontManager::memberFontName), else of a family name
    // (installed, or known to fontconfig's rules, in its regular face), else of a full name
    // (family, space, style), at the size; none when the name is none of these or the size is not
    // above 0.
    static std::optional<Font> fontWithName(const QString& name, double size);
    // The face of a family and style; none when the family is not installed or has no such style.
    static std::optional<Font> fontWithFamily(const QString& family, const QString& styleName,
                                              double size);
    // The face a Qt raw font stands for (the fallback faces the layout chose).
    static Font fromRawFont(const QRawFont& rawFont);

    QString fontName() const;
    QString familyName() const { return m_raw.familyName(); }
    QString styleName() const { return m_raw.styleName(); }
    double pointSize() const { return m_raw.pixelSize(); }

    double ascender() const { return m_raw.ascent(); }
    double descender() const { return m_raw.descent(); }
    double leading() const { return m_raw.leading(); }
    // Ascender + descender + leading (defaultLineHeightForFont).
    double defaultLineHeight() const;

    // Appends the glyph's outline with its origin (the pen position on the baseline) at origin, in
    // a y-up space as the Mac's appendBezierPathWithGlyphs: does; each contour is closed.
    void appendGlyphOutline(BezierPath& path, quint32 glyph, const Point& origin) const;

    // For layout with Qt: the QFont with its point size equal to the size (used on a 72 dpi
    // device) and the raw font at the size.
    const QFont& qFont() const { return m_font; }
    const QRawFont& rawFont() const { return m_raw; }

    friend bool operator==(const Font& a, const Font& b);

private:
    Font(const QFont& font, const QRawFont& raw)
        : m_font(font)
        , m_raw(raw)
    {
    }
    static std::optional<Font> make(const QString& family, const QString& styleName, double size);

    QFont m_font;
    QRawFont m_raw;
};

} // namespace platform
