/*
 * Selects an area of similar colour by a flood fill and writes it into the selection mask. Set-up
 * splits the photo into colour planes, mouse moves sample the reference colour from them, and a
 * click sets mode and seed and runs the fill. The fill works on two byte arrays with a border of
 * one cell around the photo, then copies its result to the mask. m_byStatus links the steps: each
 * checks it before working, and some failures can be retried while others need a new set-up.
 * Planes and working arrays count rows from the bottom, mask and view from the top.
 */
#include "enhancement/tools/CMagicWandTool.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/tools/SelectionTools.h"
#include "enhancement/updaters/PanelInterfaces.h"
#include "enhancement/updaters/ToolUpdaters.h"
#include "enhancement/view/QUBDrawView.h"

#include "PictureLib/QUBMacCMBitmap.h"
#include "effects/kernels/CBoundryMaker.h"

#include <algorithm>
#include <new>

namespace enhancement {

CMagicWandTool::CMagicWandTool(IEnhancementSidebar& sidebar, IToleranceControls& tolerance)
    : CDrawTool(magicWand)
    , m_sidebar(sidebar)
    , m_tolerance(tolerance)
{
}

std::uint8_t CMagicWandTool::setToolParams(const std::uint8_t* buffer, std::uint32_t height,
                                           std::uint32_t width, std::int32_t stride,
                                           std::int32_t pixelFormat, std::int32_t toler)
{
    // The old planes go first, so on an early return hasPlanes answers false and no click can fill
    // from the previous photo.
    freeOriImage();
    freeSelImage();
    m_uiHeight = height;
    m_uiWidth = width;
    m_iStride = stride;
    m_iPixelFormat = pixelFormat;
    // The rectangle gets its size only after the planes are filled, since insidePhoto relies on
    // it.
    m_oImageRect = platform::Rect();
    if (!buffer) {
        m_byStatus = kNoPhoto;
        return m_byStatus;
    }
    // Set-up starts the state machine again: only the tolerance decides.
    m_byStatus = kReady;
    setTolerance(toler);
    // 24 bits give 3 bytes per pixel and 32 bits give 4, the fourth being skipped. With fewer than
    // 3 the status stays ready but no planes are built.
    const int bytesPerPixel = pixelFormat / 8;
    if (m_byStatus != kReady || bytesPerPixel < 3)
        return m_byStatus;
    const std::size_t pixels = std::size_t(height) * width;
    try {
        m_ppbyArrRedO = std::make_unique_for_overwrite<std::uint8_t[]>(pixels);
        m_ppbyArrGreenO = std::make_unique_for_overwrite<std::uint8_t[]>(pixels);
        m_ppbyArrBlueO = std::make_unique_for_overwrite<std::uint8_t[]>(pixels);
    } catch (const std::bad_alloc&) {
        // hasPlanes looks at the red plane alone, so a set that was only partly allocated must be
        // dropped as a whole.
        freeOriImage();
        m_byStatus = kPlanesFailed;
        return m_byStatus;
    }
    for (std::uint32_t i = 0; i < height; ++i) {
        // The stride may be longer than the pixels of a row; the planes are packed without that
        // padding. Within a pixel the bytes are read as blue, green, red.
        const std::uint8_t* pixel = buffer + std::size_t(i) * std::size_t(stride);
        const std::size_t row = std::size_t(i) * width;
        for (std::uint32_t j = 0; j < width; ++j, pixel += bytesPerPixel) {
            m_ppbyArrBlueO[row + j] = pixel[0];
            m_ppbyArrGreenO[row + j] = pixel[1];
            m_ppbyArrRedO[row + j] = pixel[2];
        }
    }
    m_oImageRect = platform::Rect(0, 0, width, height);
    return m_byStatus;
}

std::uint8_t CMagicWandTool::setTolerance(std::int32_t tolerance)
{
    // Any other status is an unrelated failure and must not be covered up by a good tolerance.
    if (m_byStatus != kReady && m_byStatus != kToleranceTooLarge)
        return m_byStatus;
    // The unsigned cast catches negative values in the same test: -1 becomes 4294967295. A refused
    // value leaves the earlier tolerance in place.
    if (std::uint32_t(tolerance) > 255) {
        m_byStatus = kToleranceTooLarge;
    } else {
        m_iTolerance = tolerance;
        m_byStatus = kReady;
    }
    return m_byStatus;
}

std::uint8_t CMagicWandTool::setPointAtLBDColor(std::int32_t red, std::int32_t green,
                                                std::int32_t blue)
{
    if (m_byStatus != kReady && m_byStatus != kColourTooLarge)
        return m_byStatus;
    // All three components are checked before one is stored, so a refused colour leaves the old
    // reference whole.
    if (std::uint32_t(red) > 255 || std::uint32_t(green) > 255 || std::uint32_t(blue) > 255) {
        m_byStatus = kColourTooLarge;
    } else {
        m_byRed = red;
        m_byGreen = green;
        m_byBlue = blue;
        m_byStatus = kReady;
    }
    return m_byStatus;
}

bool CMagicWandTool::insidePhoto(const platform::Point& point) const
{
    // The upper bounds are exclusive: with a width of 100, x = 99.5 is inside and 100 is not. This
    // keeps the row and column computed from the point within the planes.
    return point.x >= 0 && point.y >= 0 && point.x < m_oImageRect.width()
        && point.y < m_oImageRect.height();
}

QString CMagicWandTool::cursorOfMode() const
{
    return selectionCursor("Magicwand", m_nMode);
}

void CMagicWandTool::onMouseMove(QUBDrawView& view, const ToolEvent&, const platform::Point& point)
{
    view.setCursorNamed(cursorOfMode());
    // Off the photo the last sampled colour stays the reference. The planes are tested too,
    // because freeOriImage leaves the rectangle as it was.
    if (!insidePhoto(point) || !hasPlanes())
        return;
    // The planes keep the photo's rows bottom first; the view counts from the top.
    const std::size_t at = std::size_t(m_uiHeight - 1 - std::uint32_t(point.y)) * m_uiWidth
        + std::uint32_t(point.x);
    // With 100 rows of 50 pixels, the point (7, 0) reads index 99 * 50 + 7 = 4957, in the last
    // plane row.
    m_byRed = m_ppbyArrRedO[at];
    m_byGreen = m_ppbyArrGreenO[at];
    m_byBlue = m_ppbyArrBlueO[at];
}

void CMagicWandTool::onLButtonDown(QUBDrawView& view, const ToolEvent& event,
                                   const platform::Point& point)
{
    if (view.outlineRunning())
        view.stopOutlineTimer();
    view.resetOutlinePhase();
    // A failed fill allocation (3 to 5) lets the next click try again.
    const std::uint8_t status = setPointAtLBDColor(m_byRed, m_byGreen, m_byBlue);
    // The stored colour is passed in again mainly to obtain the status. Statuses 0, 3 to 5 and 11
    // go on; 1, 8, 9 and 10 end the click here, before the mask is touched.
    if (status != kReady && status != kOutsidePhoto
        && (status < kRowQueueFailed || status > kWorkingFailed))
        return;
    QUBMacEnhancementDocument* document = view.enhancementDocument();
    if (!document)
        return;
    QUBMacCMBitmap* mask = nullptr;
    if (event.modifiers & Qt::ShiftModifier) {
        m_nMode = kAdd;
        m_bMultiSelection = !m_ppbySelImage.empty();
    } else if (event.modifiers & Qt::AltModifier) {
        m_nMode = kSubtract;
    } else {
        m_nMode = kNew;
        mask = clearSelectionMask(*document);
    }
    // Adding and subtracting need the mask with its present contents, so it is fetched uncleared.
    if (!mask)
        mask = selectionMaskOf(*document);
    if (insidePhoto(point) && mask) {
        // findSelImage refuses status 11, so a click inside the photo has to lift it first.
        if (m_byStatus == kOutsidePhoto)
            m_byStatus = kReady;
        // The seed is stored in plane coordinates, with the fraction dropped and the row counted
        // from the bottom.
        m_stPointAtLBD = {double(std::uint32_t(point.x)),
                          double(m_uiHeight - 1 - std::uint32_t(point.y))};
        m_byStatus = findSelImage(*mask);
        m_bMultiSelection = false;
    } else {
        m_byStatus = kOutsidePhoto;
        // The cleared selection shows no outline of what it held.
        if (m_nMode == kNew)
            document->clearSelection();
    }
    view.update();
    if (m_byStatus == kReady)
        showTracedSelection(view);
}

void CMagicWandTool::onKeyDown(QUBDrawView& view, const ToolEvent& event)
{
    // This sets the cursor shown before a click; onLButtonDown chooses the mode again from its own
    // modifiers.
    m_nMode = selectionModeOf(event.modifiers);
    view.setCursorNamed(cursorOfMode());
}

void CMagicWandTool::onKeyUp(QUBDrawView& view, const ToolEvent& event)
{
    if (event.modifiers & (Qt::ShiftModifier | Qt::AltModifier)) {
        m_nMode = kNew;
        view.setCursorNamed(cursorOfMode());
    }
    CDrawTool::onKeyUp(view, event);
}

void CMagicWandTool::onSelect()
{
    CMagicTool_UIupdater(m_sidebar, m_tolerance, m_iTolerance).Update_UI_Tool_OnEnter();
}

void CMagicWandTool::onDeSelect()
{
    CMagicTool_UIupdater(m_sidebar, m_tolerance, m_iTolerance).Update_UI_Tool_OnLeave();
}

// Runs a breadth-first fill from the seed over cells marked as candidates. It expects the planes,
// the reference colour, the mode and the seed to be set. For a new selection it does not read the
// mask, and it overwrites the mask only at the end, so a failed allocation leaves the mask as it
// was.
std::uint8_t CMagicWandTool::findSelImage(QUBMacCMBitmap& mask)
{
    // The field's current value wins over the set-up's, as typed.
    if (const std::optional<int> typed = m_tolerance.toleranceValue())
        m_iTolerance = *typed;
    if (m_byStatus != kReady && (m_byStatus < 2 || m_byStatus > 6))
        return m_byStatus;
    // Planes and mask are indexed with the same sizes, so a mask of another size is left alone and
    // the status is returned unchanged.
    if (!hasPlanes() || mask.pixelsWide() != long(m_uiWidth)
        || mask.pixelsHigh() != long(m_uiHeight))
        return m_byStatus;
    const std::uint32_t height = m_uiHeight;
    const std::uint32_t width = m_uiWidth;
    // The extra two columns and rows form the border. A photo 4 wide and 3 high has stride 6 and
    // 30 cells, and its pixel (0, 0) is cell 7.
    const std::size_t stride = std::size_t(width) + 2;
    const std::size_t cells = std::size_t(height + 2) * stride;
    // One queue of cell indices: each pixel enters it at most once.
    std::unique_ptr<std::uint32_t[]> queue;
    try {
        // The queue stores cell indices in 32 bits. A photo too large for that takes the same path
        // as a failed allocation.
        if (cells > std::size_t(UINT32_MAX))
            throw std::bad_alloc();
        queue = std::make_unique_for_overwrite<std::uint32_t[]>(std::size_t(height) * width);
    } catch (const std::bad_alloc&) {
        m_byStatus = kRowQueueFailed;
        return m_byStatus;
    }
    if (m_byStatus == kRowQueueFailed || m_byStatus == kColumnQueueFailed)
        m_byStatus = kReady;
    try {
        // Every cell starts as never selectable; the loop below changes inner cells only, which
        // leaves the border as the fill's fence.
        m_visited.assign(cells, kNever);
        m_ppbySelImage.assign(cells, 0);
    } catch (const std::bad_alloc&) {
        freeSelImage();
        m_byStatus = kWorkingFailed;
        return m_byStatus;
    }
    if (m_byStatus == kWorkingFailed)
        m_byStatus = kReady;

    // Bounds per channel, cut to bytes; the comparison is always with this fixed reference.
    const auto low = [this](std::int32_t reference) {
        return std::uint8_t(std::clamp(reference - m_iTolerance, 0, 255));
    };
    // The span is the width of the accepted range: reference 100 with tolerance 20 gives low 80
    // and span 40. A negative tolerance gives -1, which no difference can meet, so only the seed
    // is taken.
    const auto span = [this, &low](std::int32_t reference) {
        const int top = std::clamp(reference + m_iTolerance, -1, 255);
        return top < low(reference) ? -1 : top - low(reference);
    };
    const std::uint8_t lowR = low(m_byRed), lowG = low(m_byGreen), lowB = low(m_byBlue);
    const int spanR = span(m_byRed), spanG = span(m_byGreen), spanB = span(m_byBlue);
    // Inner cells: a candidate when its colour lies in the bounds (the border never is), and
    // not selected unless the earlier selection stays.
    for (std::uint32_t r = 0; r < height; ++r) {
        const std::uint8_t* red = m_ppbyArrRedO.get() + std::size_t(r) * width;
        const std::uint8_t* green = m_ppbyArrGreenO.get() + std::size_t(r) * width;
        const std::uint8_t* blue = m_ppbyArrBlueO.get() + std::size_t(r) * width;
        std::uint8_t* visited = m_visited.data() + cell(r, 0);
        std::fill_n(m_ppbySelImage.begin() + std::ptrdiff_t(cell(r, 0)), width, 255);
        for (std::uint32_t c = 0; c < width; ++c) {
            // One comparison tests both bounds because the byte subtraction wraps. With low 80 and
            // span 40, a value of 95 gives 15 and passes, while 70 gives 246 and fails.
            const bool in = int(std::uint8_t(red[c] - lowR)) <= spanR
                && int(std::uint8_t(green[c] - lowG)) <= spanG
                && int(std::uint8_t(blue[c] - lowB)) <= spanB;
            visited[c] = in ? kCandidate : kNever;
        }
    }
    // This must come after the working cells were set to 255 and before the seed is written, or
    // the earlier selection would overwrite the fill.
    if (m_nMode != kNew)
        constructBitmapFromArray(mask, 0);

    // The seed is selected whatever its colour.
    const std::uint32_t r0 = std::min(std::uint32_t(m_stPointAtLBD.y), height - 1);
    // A seed set past the last row or column is pulled back to the edge.
    const std::uint32_t c0 = std::min(std::uint32_t(m_stPointAtLBD.x), width - 1);
    const std::size_t seed = cell(r0, c0);
    m_ppbySelImage[seed] = 0;
    m_visited[seed] = 0;
    std::uint8_t* visited = m_visited.data();
    std::uint8_t* working = m_ppbySelImage.data();
    std::size_t head = 0;
    std::size_t tail = 0;
    queue[tail++] = std::uint32_t(seed);
    std::size_t first = seed;
    std::size_t last = seed;
    // Neighbours right, left, up, down; the border cells are never candidates, so nothing
    // outside the photo is read.
    const std::ptrdiff_t steps[4] = {1, -1, -std::ptrdiff_t(stride), std::ptrdiff_t(stride)};
    while (head < tail) {
        const std::size_t at = queue[head++];
        // Cell indices grow row by row, so the smallest and largest index taken lie in the lowest
        // and highest row.
        first = std::min(first, at);
        last = std::max(last, at);
        for (const std::ptrdiff_t step : steps) {
            const std::size_t next = std::size_t(std::ptrdiff_t(at) + step);
            if (visited[next] == kCandidate) {
                // A cell is marked when it is queued, not when it is read. Otherwise two
                // neighbours could both queue it and overrun the queue, which has one place per
                // pixel.
                visited[next] = 0;
                working[next] = 0;
                queue[tail++] = std::uint32_t(next);
            }
        }
    }
    // The bounding box: rows from the first and last cells taken, columns from those rows.
    const std::uint32_t rowMin = std::uint32_t(first / stride - 1);
    // The division drops the column and the 1 removes the border row: with stride 6, cell 20 gives
    // 20 / 6 - 1 = 2.
    const std::uint32_t rowMax = std::uint32_t(last / stride - 1);
    // Both limits start at the seed's column and only move outwards, so each row is scanned only
    // beyond the limits found so far.
    std::uint32_t columnMin = c0;
    std::uint32_t columnMax = c0;
    for (std::uint32_t r = rowMin; r <= rowMax; ++r) {
        const std::uint8_t* row = visited + cell(r, 0);
        for (std::uint32_t c = 0; c < columnMin; ++c)
            if (row[c] == 0) {
                columnMin = c;
                break;
            }
        // The test comes before the decrement: with width 10 and columnMax 6, c runs through 9, 8
        // and 7.
        for (std::uint32_t c = width; c-- > columnMax + 1;)
            if (row[c] == 0) {
                columnMax = c;
                break;
            }
    }
    if (m_bMultiSelection) {
        m_uiXmin = std::min(m_uiXmin, rowMin);
        m_uiXmax = std::max(m_uiXmax, rowMax);
        m_uiYmin = std::min(m_uiYmin, columnMin);
        m_uiYmax = std::max(m_uiYmax, columnMax);
    } else {
        // The X members hold rows and the Y members columns.
        m_uiXmin = rowMin;
        m_uiXmax = rowMax;
        m_uiYmin = columnMin;
        m_uiYmax = columnMax;
    }
    // The result has to be written before the arrays are freed, as an empty working array makes
    // this call return at once.
    constructBitmapFromArray(mask, 1);
    freeSelImage();
    return m_byStatus;
}

// Translates between two opposite codings: in the mask non-zero means selected, in the working
// array 0 does. Any choice other than 0 writes to the mask.
void CMagicWandTool::constructBitmapFromArray(QUBMacCMBitmap& mask, int choice)
{
    const std::uint32_t height = m_uiHeight;
    const std::uint32_t width = m_uiWidth;
    if (m_ppbySelImage.empty() || mask.pixelsWide() != long(width)
        || mask.pixelsHigh() != long(height) || mask.samplesPerPixel() < 1)
        return;
    const long samples = mask.samplesPerPixel();
    // At most three samples are written, so in a mask with four the last one keeps its value.
    const int coloured = int(std::min<long>(samples, 3));
    for (std::uint32_t i = 0; i < height; ++i) {
        // Mask row i (top first) is plane row H - 1 - i.
        std::uint8_t* pixel = mask.bitmapData() + std::size_t(i) * std::size_t(mask.bytesPerRow());
        // With 100 rows, mask row 0 pairs with plane row 99.
        const std::size_t row = cell(height - 1 - i, 0);
        for (std::uint32_t c = 0; c < width; ++c, pixel += samples) {
            std::uint8_t& working = m_ppbySelImage[row + c];
            if (choice == 0) {
                working = pixel[0] != 0 ? 0 : 255;
                continue;
            }
            std::uint8_t value = working == 0 ? 255 : 0;
            // Loaded and freshly filled cells are both 0 in the working array. When subtracting,
            // the visited array tells them apart: filled cells turn black and the rest of the old
            // selection stays white. When adding, the shared 0 already gives the union.
            if (m_nMode == kSubtract && m_visited[row + c] == 0)
                value = 0;
            std::fill_n(pixel, coloured, value);
        }
    }
}

std::uint8_t CMagicWandTool::getSelImageMinMaxXY(std::uint32_t& xmin, std::uint32_t& xmax,
                                                 std::uint32_t& ymin, std::uint32_t& ymax) const
{
    // In any other status the caller's variables are left untouched, so the returned status must
    // be checked before they are used.
    if (m_byStatus == kReady) {
        xmin = m_uiXmin;
        xmax = m_uiXmax;
        ymin = m_uiYmin;
        ymax = m_uiYmax;
    }
    return m_byStatus;
}

void CMagicWandTool::getBoundryPts(const _BoundSeg* segs, int count)
{
    m_stBoundryPtsMask.clear();
    for (int i = 0; segs && i < count; ++i) {
        const _BoundSeg& s = segs[i];
        // One coordinate of -1 is enough to mark a separator. Two real segments with a separator
        // between them give 4 points, and m_uiNumSel counts points, not segments.
        if (s.x1 == -1 || s.y1 == -1 || s.x2 == -1 || s.y2 == -1)
            continue;
        m_stBoundryPtsMask.push_back({double(float(s.x1)), double(float(s.y1))});
        m_stBoundryPtsMask.push_back({double(float(s.x2)), double(float(s.y2))});
    }
    m_uiNumSel = std::uint32_t(m_stBoundryPtsMask.size());
}

std::vector<platform::Point> CMagicWandTool::getSelImageBoundryPts() const
{
    // A failed status hides the stored points without deleting them; they can be read again once
    // the status is ready.
    return m_byStatus == kReady ? m_stBoundryPtsMask : std::vector<platform::Point>();
}

void CMagicWandTool::freeOriImage()
{
    m_ppbyArrRedO.reset();
    m_ppbyArrGreenO.reset();
    m_ppbyArrBlueO.reset();
}

void CMagicWandTool::freeSelImage()
{
    m_ppbySelImage = {};
    m_visited = {};
}

void CMagicWandTool::freeSelImageBoundryPts()
{
    m_stBoundryPtsMask = {};
    m_uiNumSel = 0;
}

} // namespace enhancement
