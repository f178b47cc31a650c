// The single-line text object: styled text laid out line by line and turned into glyph outlines,
// filled with a solid colour, gradient or texture, and given every effect of a page object.
#pragma once

#include "pageobjects/CFillPattern.h"
#include "pageobjects/CPaintObj.h"

#include "platform/BezierPath.h"
#include "platform/Font.h"

#include <QDateTime>
#include <QString>

#include <memory>
#include <optional>

// Paths and rectangles are page pixels at 300 per inch (the font is used at 300 / 72 times its
// point size), for the flipped page view (y down). m_Path, m_textRect and m_Font are derived: every
// bitmap build and maxHeight lays them out again from the text and font fields.
class CPaintText : public CPaintObj {
public:
    // `init`: font "Arial" "Regular", text "", 72 pt, alignment 1, fill from the last-used text
    // settings ("PrevFillModeForTEXT" and its colours, gradient mode or texture file).
    CPaintText();
    // `initWithPosRect:`: the same with position and base rectangle r and alignment 0.
    explicit CPaintText(const platform::Rect& r);
    ~CPaintText() override;

    PaintObjectKind objectKind() const override { return PaintObjectKind::Text; }

    // ---- Text and font ----
    void setFontName(const QString& name) { m_strFontName = name; }
    QString getFontName() const { return m_strFontName; }
    void setFontStyle(const QString& style) { m_strFontStyle = style; }
    QString getFontStyle() const { return m_strFontStyle; }
    void setTextString(const QString& text) { m_strText = text; }
    QString getTextString() const { return m_strText; }
    // The text dialog's edit: sets the text; the cursor position is not used.
    void notifyChange(const QString& text, int nNewCurPos);
    float m_fFontSize = 72.0f;
    void setFontAlignment(int alignment) { iTextAllignMent = alignment; }
    void setTextAllignment(int alignment) { iTextAllignMent = alignment; }
    int getFontAlignment() const { return iTextAllignMent; }
    int textAllignment() const { return iTextAllignMent; }

    // The font the text system uses for the text (the given one unless it lacks the first
    // character); the given font for a null text.
    static platform::Font getFontForText(const std::optional<QString>& text,
                                         const platform::Font& font);
    // Builds m_Path, m_textRect and m_Font; the view is not used. Both forms do the same.
    void calculatePathForText(IPageView* pView);
    void calculatePathForTextForDisplay(IPageView* pView);
    // 1.0 for an empty text, else the height of the laid-out text box.
    float maxHeight(IPageView* pView);
    // The width of the text box.
    float textLen() const { return float(m_textRect.width()); }
    // Grows the position rectangle by one line of the font towards smaller y.
    void defaultPosition(IPageView* pView);
    const platform::BezierPath& getPathForText() const { return m_Path; }
    platform::Rect getTextRect() const { return m_textRect; }
    // The font of the last layout; none before the first.
    const std::optional<platform::Font>& getFont() const { return m_Font; }

    // ---- Fill ----
    void setPatternTypeForFill(int type) override;
    void setPatternArgumentForFill(const platform::Color& color) override;
    // Gradient: fill mode, colours, brush mode; the tile size only with brush mode 9023.
    void setPatternArgumentForFill(unsigned fillMode, const platform::Color& color1,
                                   const platform::Color& color2, unsigned bMode, unsigned tWidth,
                                   unsigned tHeight);
    // Texture: brush mode, tile size with 9023, file name.
    void setPatternArgumentForFill(const QString& fileName, int bMode, int tWidth,
                                   int tHeight) override;
    // 0, 1 or 2 by the pattern's class; -1 without a pattern.
    int getFillType() const;
    int m_enumFillType = 0;
    void setFillPattern(std::unique_ptr<CFillPattern> pattern);
    CFillPattern* getFillPattern() const { return m_pFillPattern.get(); }
    void copyFillPatternDataFrom(const CPaintObj& source) override;
    // 9801: the texture file of a texture fill; empty otherwise.
    QString getShapeStringPropertyValue(unsigned nPropertyID) const override;
    void setTextureModifiedDate(const QDateTime& date)
    {
        m_tmModifiedTimeFlagForTextureFile = date;
    }
    QDateTime getTextureModifiedDate() const { return m_tmModifiedTimeFlagForTextureFile; }
    // A texture fill whose file date differs from the recorded one is rebuilt.
    void checkForModifiedFlag();
    void updateFlipTextFlag();

    // ---- Rendering and flips ----
    bool getBitmap(int bExport, IPageView* pView, int iMapMode) override;
    // Mirrors a path inside the text box: vertically (x, h - y) or horizontally (w - x, y).
    void flipGraphicsPath(platform::BezierPath& path) override;
    void flipGraphicsHorizontalPath(platform::BezierPath& path) override;
    void calculatePathForText() override { calculatePathForText(nullptr); }
    platform::BezierPath getTextPath() const override { return m_Path; }

    // ---- Selection and persistence ----
    void Select() override;
    void deSelect() override;
    std::unique_ptr<CPaintObj> Clone1() const override;
    void retrieveData1(const CPaintObj& source) override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    bool initWithCoder(platform::ArchiveReader& coder) override;

private:
    void initText();
    void fillFromLastUsedSettings();
    // The font of the font fields (family, style, size) with the fallbacks.
    std::optional<platform::Font> chooseFont() const;

    QString m_strFontName = QStringLiteral("Arial");
    QString m_strFontStyle = QStringLiteral("Regular");
    QString m_strText;
    int iTextAllignMent = 0;
    std::unique_ptr<CFillPattern> m_pFillPattern;
    QDateTime m_tmModifiedTimeFlagForTextureFile;
    std::optional<platform::Font> m_Font;
    platform::Rect m_textRect;
    platform::BezierPath m_Path;
};
