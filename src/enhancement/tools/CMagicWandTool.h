// The magic wand: a click selects the 4-connected area whose colour lies within the tolerance of
// the reference colour (sampled at the last move over the photo) and writes it into the
// document's selection mask; Shift adds the area, Alt removes it, a plain click replaces the
// selection. The tool keeps the photo as three byte planes, built at each set-up.
#pragma once

#include "enhancement/tools/CDrawTool.h"

#include "platform/Geometry.h"

#include <cstdint>
#include <memory>
#include <vector>

class QUBMacCMBitmap;
struct _BoundSeg;

namespace enhancement {

class IEnhancementSidebar;
class IToleranceControls;

class CMagicWandTool : public CDrawTool {
public:
    // What the last operation left (m_byStatus).
    enum Status : std::uint8_t {
        kReady = 0,
        kPlanesFailed = 1,
        kRowQueueFailed = 3,
        kColumnQueueFailed = 4,
        kWorkingFailed = 5,
        kNoPhoto = 8,
        kColourTooLarge = 9,
        kToleranceTooLarge = 10,
        kOutsidePhoto = 11,
    };
    enum Mode : std::int32_t { kNew = 0, kAdd = 1, kSubtract = 2 };

    // The side panel and the palette's tolerance controls show when the tool is chosen; the
    // tolerance field is read at every click.
    CMagicWandTool(IEnhancementSidebar& sidebar, IToleranceControls& tolerance);

    // Set-up from the lasso mode: the photo buffer (not kept), its rows, columns, bytes per row
    // and bits per pixel, and the tolerance. Answers the status.
    std::uint8_t setToolParams(const std::uint8_t* buffer, std::uint32_t height,
                               std::uint32_t width, std::int32_t stride, std::int32_t pixelFormat,
                               std::int32_t toler);
    // 0 to 255; above (negative values too) gives status 10. Only in status 0 or 10.
    std::uint8_t setTolerance(std::int32_t tolerance);
    // The reference colour; a component above 255 gives status 9. Only in status 0 or 9.
    std::uint8_t setPointAtLBDColor(std::int32_t red, std::int32_t green, std::int32_t blue);

    void onMouseMove(QUBDrawView& view, const ToolEvent& event,
                     const platform::Point& point) override;
    void onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                       const platform::Point& point) override;
    void onLButtonUp(QUBDrawView&, const ToolEvent&, const platform::Point&) override {}
    void onKeyDown(QUBDrawView& view, const ToolEvent& event) override;
    void onKeyUp(QUBDrawView& view, const ToolEvent& event) override;
    void onSelect() override;
    void onDeSelect() override;

    // The fill from the seed into the mask (of the planes' size, rows top first); the
    // palette's tolerance field, when there is one, gives the tolerance. Answers the status.
    std::uint8_t findSelImage(QUBMacCMBitmap& mask);
    // Between the mask and the working array: 0 loads the mask, 1 writes the result.
    void constructBitmapFromArray(QUBMacCMBitmap& mask, int choice);

    std::uint8_t getStatus() const { return m_byStatus; }
    // In status 0: rows into the first two, columns into the last two.
    std::uint8_t getSelImageMinMaxXY(std::uint32_t& xmin, std::uint32_t& xmax, std::uint32_t& ymin,
                                     std::uint32_t& ymax) const;
    // The start and end of every segment that is not a separator, in turn.
    void getBoundryPts(const _BoundSeg* segs, int count);
    std::uint32_t getTotalSelImageBoundryPts() const
    {
        return m_byStatus == kReady ? m_uiNumSel : 0;
    }
    std::vector<platform::Point> getSelImageBoundryPts() const;
    void freeOriImage();
    void freeSelImage();
    void freeSelImageBoundryPts();

    std::int32_t tolerance() const { return m_iTolerance; }
    std::int32_t mode() const { return m_nMode; }
    void setMode(std::int32_t mode) { m_nMode = mode; }
    // The seed of the last click: x the column, y the plane row.
    platform::Point seed() const { return m_stPointAtLBD; }
    void setSeed(const platform::Point& seed) { m_stPointAtLBD = seed; }
    // The reference colour, red, green and blue.
    std::int32_t referenceRed() const { return m_byRed; }
    std::int32_t referenceGreen() const { return m_byGreen; }
    std::int32_t referenceBlue() const { return m_byBlue; }
    bool hasPlanes() const { return m_ppbyArrRedO != nullptr; }

private:
    // The visited array marks the cells a fill may take (in the colour range, not yet taken).
    static constexpr std::uint8_t kCandidate = 255;
    static constexpr std::uint8_t kNever = 1;
    // The cell of the working and visited arrays of plane pixel (row, column).
    std::size_t cell(std::uint32_t row, std::uint32_t column) const
    {
        return std::size_t(row + 1) * (m_uiWidth + 2) + column + 1;
    }
    // The cursor of the mode.
    QString cursorOfMode() const;
    bool insidePhoto(const platform::Point& point) const;

    IEnhancementSidebar& m_sidebar;
    IToleranceControls& m_tolerance;
    std::int32_t m_iStride = 0;
    std::int32_t m_iPixelFormat = 0;
    std::uint32_t m_uiHeight = 0;
    std::uint32_t m_uiWidth = 0;
    platform::Rect m_oImageRect;
    std::vector<std::uint8_t> m_ppbySelImage;
    // 0 for the cells grown by the fill, kCandidate for cells it may still take, kNever else.
    std::vector<std::uint8_t> m_visited;
    bool m_bMultiSelection = false;
    std::vector<platform::Point> m_stBoundryPtsMask;
    platform::Point m_stPointAtLBD;
    std::uint32_t m_uiXmin = 0;
    std::uint32_t m_uiXmax = 0;
    std::uint32_t m_uiYmin = 0;
    std::uint32_t m_uiYmax = 0;
    std::int32_t m_byRed = 0;
    std::int32_t m_byGreen = 0;
    std::int32_t m_byBlue = 0;
    std::uint32_t m_uiNumSel = 0;
    std::uint8_t m_byStatus = kReady;
    // Each plane holds H rows of W bytes, row after row.
    std::unique_ptr<std::uint8_t[]> m_ppbyArrRedO;
    std::unique_ptr<std::uint8_t[]> m_ppbyArrGreenO;
    std::unique_ptr<std::uint8_t[]> m_ppbyArrBlueO;
    std::int32_t m_iTolerance = 0;
    std::int32_t m_nMode = kNew;
};

} // namespace enhancement
