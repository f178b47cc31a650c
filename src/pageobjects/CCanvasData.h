// The canvas of one page document: its page settings and its background, one shape over the
// whole canvas or, on a two-page spread, one for the left and one for the right page.
#pragma once

#include "pageobjects/CPageSettings.h"
#include "pageobjects/CPaintShape.h"

#include "platform/ArchiveReader.h"
#include "platform/ArchiveWriter.h"
#include "platform/Color.h"
#include "platform/Geometry.h"

#include <QString>

#include <cstdio>
#include <memory>
#include <optional>

class IPageView;

// The canvas is centred on the page origin: after setCanvasSize the background lies at
// (-w/2, -h/2, w, h). Spread states: one background (half flag off, no right background, right
// position off); left page edited (half flag on, right background present, right position off);
// right page edited (the same with right position on). Fill and outline changes go to the right
// background while the right position is on, and change nothing when it is absent then.
//
// The record owns its background shapes and its page settings. Used on the GUI thread and by
// the export run's page composition, one thread at a time.
class CCanvasData {
public:
    // Page positions of initializeRightRectForPage and the template panel.
    static constexpr int kLeftPage = -1;
    static constexpr int kBothPages = 0;
    static constexpr int kRightPage = 1;

    // The class names under which the record's parts are archived as objects.
    static constexpr const char* kShapeClassName = "CPaintShape";

    // `init`: new page settings; an empty canvas background of kind rectangle whose inner
    // outline width is the open album's outline width; right position off.
    CCanvasData();
    // `initWithRect:`: the background made for the rectangle, new page settings.
    explicit CCanvasData(const platform::Rect& rect);
    ~CCanvasData();
    CCanvasData(const CCanvasData&) = delete;
    CCanvasData& operator=(const CCanvasData&) = delete;

    // ---- Fill and outline of the edited background (right one in right position) ----
    void setPatternTypeForFill(int type);
    void setPatternArgumentForFill(const platform::Color& color);
    // Backgrounds are always stretched: brush mode 9022 and no tile, whatever is given.
    void setPatternArgumentForFill(int fillMode, const platform::Color& color1,
                                   const platform::Color& color2, int bMode, int tWidth,
                                   int tHeight);
    void setPatternArgumentForFill(const QString& fileName, int bMode, int tWidth, int tHeight);
    // The inner outline (key 9927).
    void SetPatternTypeForOutline(int type);
    void setPatternArgumentForOutline(const platform::Color& color);
    // The pattern's fill type (-1 without a pattern); 0 when the right background is addressed
    // and absent.
    int getFillType() const;
    // The texture file name; empty without a texture or without the addressed background.
    QString getTextureFillFileName() const;
    // Marks the addressed background for repainting, or clears the mark.
    void setShapeModifiedFlag(bool changed);

    // ---- The left or whole background only ----
    int getCanvasFillType() const;
    std::optional<platform::Color> getCanvasSolidColor() const;
    std::optional<platform::Color> getCanvasGradientStartColor() const;
    std::optional<platform::Color> getCanvasGrtadientEndColor() const;
    int getCanvasGradientFillMode() const;
    void setCanvasRect(const platform::Rect& rect);
    platform::Rect getCanvasRect() const;
    void updateFlipShapeFlag();

    // ---- Page settings ----
    CPageSettings& pageSettings() { return m_PageSettings; }
    const CPageSettings& pageSettings() const { return m_PageSettings; }
    int getWidth() const { return m_PageSettings.getWidth(); }
    int getHeight() const { return m_PageSettings.getHeight(); }
    int getDPI() const { return m_PageSettings.getDPI(); }
    int getUnits() const { return m_PageSettings.getUnit(); }
    int getCanvasUnit() const { return m_PageSettings.getUnit(); }
    void setWidth(int width) { m_PageSettings.setWidth(width); }
    void setHeight(int height) { m_PageSettings.setHeight(height); }
    void setDPI(int dpi) { m_PageSettings.setDPI(dpi); }
    void setCanvasUnit(int unit) { m_PageSettings.setUnit(unit); }
    long getCanvasLeftMargin() const { return m_PageSettings.getLeftMargin(); }
    long getCanvasTopMargin() const { return m_PageSettings.getTopMargin(); }
    void setCanvasTopMargin(long margin) { m_PageSettings.setTopMargin(margin); }
    void setCanvasLeftMargin(long margin) { m_PageSettings.setLeftMargin(margin); }
    int getCanvasOutlineWidth() const { return m_PageSettings.getOutlineWidth(); }
    platform::Color getCanvasOutlineColor() const { return m_PageSettings.getOutlineColor(); }
    QString getDescription() const { return m_PageSettings.getPageDesc(); }
    void setDescription(const QString& description) { m_PageSettings.setPageDesc(description); }
    QString getAlbumCode() const { return m_PageSettings.getAlbmCode(); }
    void setAlbumCode(const QString& code) { m_PageSettings.setAlbmCode(code); }
    // The page settings' outline width and the left or whole background's inner outline width.
    void setCanvasOutlineWidth(int width);
    // The page settings' outline colour, then a solid inner outline of that colour on the
    // edited background.
    void setCanvasOutlineColor(const platform::Color& color);

    // ---- Record fields ----
    int getCanvasDocVersion() const { return m_iDocVersion; }
    void setCanvasDocVersion(int version) { m_iDocVersion = version; }
    // The left or whole background; never null.
    CPaintShape* getShapeObj() const { return m_pShapeObj.get(); }
    // The right page's background, or null.
    CPaintShape* getShapeObjRight() const { return m_pShapeObjRight.get(); }
    void setIsRightPos(bool right) { m_blIsRightPos = right; }
    bool getIsRightPos() const { return m_blIsRightPos; }

    // ---- Background shapes ----
    // In right position the shape becomes the right background (without the canvas flag, on
    // the right page); otherwise the left or whole one, taking over the replaced one's half
    // flag. A null shape changes nothing.
    void setShapeObj(std::unique_ptr<CPaintShape> shape);
    // The shape becomes the right background on the right page; the left one's half flag is set.
    void setShapeObjRight(std::unique_ptr<CPaintShape> shape);
    // Drops the right background (the half flag stays as it is).
    void releaseRightRect();
    // -1 or 0: the left or whole background's fill type; 1: the right one's (0 when absent).
    int getFillTypeOf(int pagePosition) const;
    // Moves between the spread states for a background applied to the page position (or to the
    // template panel's page position, which wins when it names a single page).
    void initializeRightRectForPage(int pagePosition);
    // Exchanges the fills of the left and right backgrounds; false without a right background.
    bool flipCanvas();
    // Burns the backgrounds into the page; a left background that cannot be burnt becomes plain
    // white for good. The right background's result when there is one, else the left's.
    bool PaintCanvas(IPageView* pView, int iMapMode);

    // ---- Size ----
    // The cover size of the open album while its cover page (index 0) is edited outside an
    // export run; otherwise this record's page size.
    platform::Size getCanvasSize() const;
    // Stores the size truncated to whole units and centres the backgrounds on the origin.
    void setCanvasSize(const platform::Size& size);
    platform::Rect getLeftPage() const;
    platform::Rect getRightPage() const;
    bool isValidPageSettings() const;

    // ---- Copies and storage ----
    std::unique_ptr<CCanvasData> clone1() const;
    // Takes over another record's state for undo: version, background fills, a copy of its page
    // settings, the right position and the right background.
    void retrieveData(const CCanvasData& source);
    // The version, the page settings and the left or whole background. The right background,
    // the right position and the image origin are not archived.
    void encodeWithCoder(platform::ArchiveWriter& coder) const;
    // init, then the archived values; null when the archive does not hold them.
    static std::unique_ptr<CCanvasData> initWithCoder(platform::ArchiveReader& coder);
    // The side file's background blocks: left or whole first, then the right one when there is
    // a right background (which must exist before reading).
    void readWritePageImageData(std::FILE* stream, bool blstore);

private:
    // The background that routed operations address; null in right position without one.
    CPaintShape* routed() const;
    // A new canvas shape on the right page.
    std::unique_ptr<CPaintShape> makeRightShape() const;
    void placeOnRightPage(CPaintShape& shape) const;

    int m_iDocVersion = 0;
    CPageSettings m_PageSettings;
    std::unique_ptr<CPaintShape> m_pShapeObj;
    std::unique_ptr<CPaintShape> m_pShapeObjRight;
    // Declared with the record; no operation reads or writes it.
    platform::Point m_ptImageOrigin;
    bool m_blIsRightPos = false;
};
