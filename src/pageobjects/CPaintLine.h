// The straight-line page object: the diagonal of its position rectangle, stroked with the solid
// colour of its fill pattern.
#pragma once

#include "pageobjects/CFillPattern.h"
#include "pageobjects/CPaintObj.h"

#include <memory>

// The line runs from (x, y) to (x + w, y + h) when m_bFlip equals the flip-object flag, else
// from (x, y + h) to (x + w, y). It has two handles, answered by the base handles 7 and 3 (1 and
// 5 with m_bFlip). The stroke is the line size + 4 wide, with alpha opacity / 100.
class CPaintLine : public CPaintObj {
public:
    // `init`: size 2, opacity 100, a solid pattern in "PrevOuterOutLineColor" (else black).
    CPaintLine();
    // `initWithLine:`.
    explicit CPaintLine(const platform::Rect& r);
    ~CPaintLine() override;

    bool isLineObject() const override { return true; }

    void setLineProperty(unsigned nPropertyID, int iValue) override;
    int getLineProperty(unsigned nPropertyID) const override;
    int lineSize() const { return m_iLineSize; }
    // The pattern's solid colour (none without a solid pattern).
    std::optional<platform::Color> getLineColor() const;
    bool getFlip() const { return m_bFlip; }
    void setFlip(bool flip) { m_bFlip = flip; }
    int getFillType() const { return m_enumFillType; }
    void setFillType(int type) { m_enumFillType = type; }
    CFillPattern* getFillPattern() const { return m_pFillPattern.get(); }
    void setFillPattern(std::unique_ptr<CFillPattern> pattern)
    {
        m_pFillPattern = std::move(pattern);
    }
    void setPatternTypeForFill(int type) override;
    void setPatternArgumentForFill(const platform::Color& color) override;
    void setPatternArgumentForFill(int fillMode, const platform::Color& color1,
                                   const platform::Color& color2, int nBrushMode, int nTiledWidth,
                                   int nTiledHeight);
    void setPatternArgumentForFill(const QString& fileName, int nBrushMode, int nTiledWidth,
                                   int nTiledHeight) override;
    // The two ends of the line, first and second.
    std::pair<platform::Point, platform::Point> endPoints() const;

    int getHandleCount() const override { return 2; }
    platform::Point getHandle(int nHandle) const override;
    int getHandleCursor(int nHandle) const override;
    platform::Rect getHandleRect(int nHandle, const IPageView* pView, float iZoomScale, int iDPI,
                                 int iDocumentMode) const override;
    int hitTest(const platform::Point& point, float iZoomScale, IPageView* pView, bool bRotateFlag,
                bool bSelected, int iDocumentMode, int iDPI) override;
    // Near the line: within 6 screen pixels, measured vertically (the rectangle's origin).
    bool Intersects(const platform::Rect& r) const override;
    void moveTo(const platform::Rect& r) override;
    int moveHandleTo(int nHandle, const platform::Point& point, IPageView* pView,
                     float iZoomScale) override;
    // Strokes the line into the current graphics context.
    bool Burn(IPageView* pView, int iMapMode) override;
    void Select() override;
    void deSelect() override;
    std::unique_ptr<CPaintObj> Clone1() const override;
    // The undo actions' restore (the line's own fields after the base ones).
    void retrieveData1(const CPaintObj& source) override;
    void encodeWithCoder(platform::ArchiveWriter& coder) const override;
    bool initWithCoder(platform::ArchiveReader& coder) override;

private:
    // The base handle that stands for a line handle (1 -> 7 or 1, 2 -> 3 or 5).
    int baseHandle(int nHandle) const;

    std::unique_ptr<CFillPattern> m_pFillPattern;
    int m_enumFillType = 0;
    int m_iLineSize = 2;
    int m_iLineOpacity = 100;
    bool m_bFlip = false;
};
