// The safe area of the page paint: gutter or spine shades, fold lines, trim bands that turn red
// under an object, and their tool tips.
#include "pageview/paint/PageViewPainter.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/AppServices.h"
#include "pageobjects/CCanvasData.h"
#include "panels/gradient/TEDrawGradient.h"
#include "platform/Strings.h"

using platform::Rect;

namespace {

// Slots of the band copies: the four bands, then the fold lines.
constexpr int kFoldSlots = 4;

} // namespace

// Gathers everything the band geometry depends on into plain values, so that
// pageview::safearea::bands can work without the document or the album. A document without canvas
// data gets safe margins of 0. The int casts drop fractions: a margin of 12.7 would enter as 12.
pageview::safearea::SafeAreaInputs PageViewPainter::safeAreaInputs(IUndoPageDocument& document,
                                                                   const CAlbumManager& album) const
{
    const platform::Point origin = document.getImageOrigin();
    const platform::Size canvasSize = document.getCanvasSize();
    const std::shared_ptr<CCanvasData> canvas = document.getCanvasData();
    const CPageSettings& page = album.getPageSettings();
    const CProjectSettings& project = album.getProjectSettings();
    pageview::safearea::SafeAreaInputs in;
    in.ox = float(origin.x);
    in.oy = float(origin.y);
    in.cw = float(canvasSize.width);
    in.ch = float(canvasSize.height);
    in.index = album.getIndex(&document);
    in.safeL = canvas ? int(canvas->getCanvasLeftMargin()) : 0;
    in.safeT = canvas ? int(canvas->getCanvasTopMargin()) : 0;
    in.coverL = page.coverPageLeftMargin();
    in.coverT = page.coverPageTopMargin();
    in.centre = page.centerMargin();
    in.spine = int(project.spineWidth());
    in.bind = int(project.bindWidth());
    in.noOfPages = project.noOfPages();
    in.cover = project.hasCoverPage();
    in.pano = project.isPanaromic();
    in.right1 = project.isFirstPagePosInRight();
    return in;
}

// Tests position rectangles only and stops at the first hit. Null entries are skipped, and
// standardized() turns a rectangle with negative width or height into its positive form before the
// test.
bool PageViewPainter::areaIntersectsObject(IUndoPageDocument& document, const Rect& area) const
{
    for (const undo::PaintObjPtr& object : document.getObjects())
        if (object && object->getPosition().standardized().intersects(area))
            return true;
    return false;
}

// The colour is worked out anew on each call, so a band changes as soon as an object enters or
// leaves it. That costs one pass over the objects per band.
void PageViewPainter::fillBand(IUndoPageDocument& document, const Rect& band, int slot)
{
    m_state.bandRasters.fillRect(
        m_context, band, pageview::safearea::bandColor(areaIntersectsObject(document, band)), slot);
}

// Works in three steps: record the regions in the state, draw, then renew the tool tips from the
// recorded regions. Without a document or an album it returns early and leaves the earlier regions
// and tips in place.
void PageViewPainter::drawSafeArea()
{
    IUndoPageDocument* document = m_host.paintDocument();
    if (!document || !m_album)
        return;
    const pageview::safearea::SafeAreaInputs in = safeAreaInputs(*document, *m_album);
    // Painting also writes to the album here: it receives the same whole-number margins that the
    // bands are computed from.
    m_album->setAlbumLeftMargin(in.safeL);
    m_album->setAlbumTopMargin(in.safeT);
    const pageview::safearea::SafeAreaBands bands = pageview::safearea::bands(in);
    m_state.m_leftRegion = bands.m_leftRegion;
    m_state.m_rightRegion = bands.m_rightRegion;
    m_state.m_topRegion = bands.m_topRegion;
    m_state.m_bottomRegion = bands.m_bottomRegion;

    // The gradient's fillRect takes no context argument and relies on the current one, so this
    // scope must be open before the shades are drawn.
    platform::CurrentContextScope current(m_context);
    m_context.saveGraphicsState();
    for (const pageview::safearea::GutterShade& shade : bands.shades)
        TEDrawGradient::gradientWithBeginningColor(shade.begin, shade.end)
            .fillRect(shade.rect, 0.0f);
    // Slots 0 to 3 belong to the bands, so the first fold line uses 4 and the second 5. Sharing a
    // slot would mix up the copies of two different shapes.
    int foldSlot = kFoldSlots;
    for (const float x : bands.foldLines) {
        platform::BezierPath fold;
        fold.setLineWidth(pageview::safearea::kFoldLineWidth);
        fold.moveTo({x, in.oy});
        fold.lineTo({x, in.oy + in.ch});
        m_state.bandRasters.strokePath(m_context, fold, platform::Color::black(), foldSlot++);
    }
    // The bands come after shades and fold lines and so lie on top of them. Each side keeps its
    // fixed slot even when the left or right band is skipped; bottom and top are always filled.
    if (bands.fillLeft)
        fillBand(*document, bands.m_leftRegion, 0);
    if (bands.fillRight)
        fillBand(*document, bands.m_rightRegion, 1);
    fillBand(*document, bands.m_bottomRegion, 2);
    fillBand(*document, bands.m_topRegion, 3);
    m_context.restoreGraphicsState();

    updateTrimToolTips(m_viewHost && m_viewHost->showToolTipTrim());
}

// Replaces the four trim tips instead of moving them, since the regions may differ from the last
// paint. Reads the regions from the state, so drawSafeArea has to store them first.
void PageViewPainter::updateTrimToolTips(bool show)
{
    ViewToolTips& tips = m_state.toolTips;
    for (int* tag : {&m_state.iToolTipTagT, &m_state.iToolTipTagB, &m_state.iToolTipTagL,
                     &m_state.iToolTipTagR}) {
        // The old tag is needed for the removal, so it is zeroed only afterwards; with show false
        // all four tags stay 0.
        tips.remove(*tag);
        *tag = 0;
    }
    if (!show)
        return;
    const QString text = platform::Strings::localized(QStringLiteral("TrimmingWarning"));
    m_state.iToolTipTagT = tips.add(m_state.m_topRegion, text);
    m_state.iToolTipTagB = tips.add(m_state.m_bottomRegion, text);
    m_state.iToolTipTagL = tips.add(m_state.m_leftRegion, text);
    m_state.iToolTipTagR = tips.add(m_state.m_rightRegion, text);
}
