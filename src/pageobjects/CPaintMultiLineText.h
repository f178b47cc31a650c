// The text block of a page: plain text in one font, size, style, colour and paragraph alignment,
// wrapped inside the object's frame and drawn straight into the page, without effects.
#pragma once

#include "pageobjects/CPaintObj.h"

#include "platform/Color.h"

#include <QString>

#include <memory>
#include <optional>

// Works in page pixels at 300 per inch: the font is used at 300 / 72 times its point size.
// Nothing is cached: every draw lays the text out afresh.
class CPaintMultiLineText : public CPaintObj {
public:
    // Paragraph alignments (the platform's numbering).
    static constexpr int kAlignLeft = 0;
    static constexpr int kAlignRight = 1;
    static constexpr int kAlignCentre = 2;
    static constexpr int kAlignJustified = 3;
    static constexpr int kAlignNatural = 4;

    // `init` and `initWithPosRect:`: centred, 24 pt, black, "Arial" "Regular", empty.
    CPaintMultiLineText();
    explicit CPaintMultiLineText(const platform::Rect& r);
    ~CPaintMultiLineText() override;

    bool isMultiLineTextObject() const override { return true; }

    void setFontName(const QString& name) { m_strFontName = name; }
    QString getFontName() const { return m_strFontName; }
    void setFontStyle(const QString& style) { m_strFontStyle = style; }
    QString getFontStyle() const { return m_strFontStyle; }
    void setTextString(const QString& text) { m_strTextString = text; }
    QString getTextString() const { return m_strTextString; }
    void setFontSize(float size) { m_fFontSize = size; }
    float getFontSize() const { return m_fFontSize; }
    void setTextAllignment(int alignment) { m_iTextAllignMent = alignment; }
    int getTextAlignment() const { return m_iTextAllignMent; }
    void setTextColor(const platform::Color& color);
    // The colour, or black when the block has none (decoded without one).
    platform::Color getTextColor() const;

    // Draws the text wrapped into the position rectangle of the current graphics context (the
    // page, y down). False only when there is no context to draw into.
    bool Burn(IPageView* pView, int iMapMode) override;
    // Moves like the base object without needing a bitmap, and marks the block changed.
    void moveTo(const platform::Rect& r) override;

    void Select() override;
    void deSelect() override;
    // The block reports no effects: every flag but 3 cleared, no property applied.
    void onSelectUpdateUI(I_UI_Object_Info_Updater* updater);

    std::unique_ptr<CPaintObj> Clone1() const override;
    void retrieveData1(const CPaintObj& source) override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    bool initWithCoder(platform::ArchiveReader& coder) override;

private:
    void initBlock();

    QString m_strFontName;
    float m_fFontSize = 24.0f;
    QString m_strFontStyle;
    int m_iTextAllignMent = kAlignCentre;
    QString m_strTextString;
    std::optional<platform::Color> m_TextColor;
};
