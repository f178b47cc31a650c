// The manager's small operations and the steps both compositions share: the page drawn onto the
// picture through the page window's drawing, and the photo numbers.
#include "export/CExportManager.h"

#include "export/ExportRenderView.h"
#include "export/PageMapping.h"

#include "pageview/document/QUBDocument.h"
#include "pageview/paint/PageViewText.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/PageDrawing.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/BitmapContext.h"
#include "platform/TextLayout.h"

#include <cmath>

using platform::Rect;

CExportManager::CExportManager() = default;
CExportManager::~CExportManager() = default;

void CExportManager::setCount()
{
    nObjIndexEmail = 0;
}

int CExportManager::getIncrementedCount()
{
    // Incremented before it is returned, so the first number after setCount is 1.
    return ++nObjIndexEmail;
}

void CExportManager::setRunHooks(exportlib::ExportRunHooks hooks)
{
    m_hooks = std::move(hooks);
}

bool CExportManager::stopped() const
{
    // Without a running predicate the run counts as not stopped, so a manager with no hooks
    // composes to the end.
    return m_hooks.running && !m_hooks.running();
}

void CExportManager::tick() const
{
    if (m_hooks.tick)
        m_hooks.tick();
}

QUBDocument* CExportManager::applyCoverPageChanges(QUBDocument* document, const platform::Size&,
                                                   QUBDocument*)
{
    return document;
}

// Drops the object's picture and glow data, but keeps its shadow data and deletes only the bitmap
// in it.
void CExportManager::deleteImagesAndPaths(CPaintObj& object)
{
    object.setBmpImage(nullptr);
    if (CShadowData* shadow = object.shadowData())
        shadow->deleteShadowBitmap();
    object.setGlowData(nullptr);
}

void CExportManager::drawCanvas(CCanvasData& canvas, exportlib::ExportRenderView& view,
                                const PagePlacement& placement)
{
    // The target is the thread's current context, not a parameter; without one the call draws
    // nothing.
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    // The full pictures are made before the drawing below. Either shape may be null.
    if (view.exporting())
        for (CPaintShape* shape : {canvas.getShapeObj(), canvas.getShapeObjRight()})
            if (shape)
                pagedrawing::makeExportPictures(*shape, &view);
    // concatCTM adds to the transform in force, so it is undone after each drawing; otherwise the
    // next object would be placed through two mappings.
    context->saveGraphicsState();
    context->concatCTM(placement.onto);
    pagedrawing::drawCanvas(canvas, &view);
    context->restoreGraphicsState();
}

void CExportManager::drawObject(CPaintObj& object, exportlib::ExportRenderView& view,
                                const PagePlacement& placement, bool waterMark, bool thumbnail)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    bool drawable = true;
    if (view.exporting()) {
        // Round corners as the export has always made them on its full-size pictures.
        if (object.isShape()) {
            auto& shape = static_cast<CPaintShape&>(object);
            const platform::Point r = shape.getRoundness();
            // Changes the object itself: a radius of 10 becomes 30, and would become 90 on a
            // second pass. composeFinalPage hands in fresh clones and draws each once, so the
            // page's own shapes keep their values.
            shape.setRoundness({r.x * 3.0, r.y * 3.0});
        }
        // Never export from a null bitmap: a photo whose picture cannot be read is left out.
        drawable = pagedrawing::makeExportPictures(object, &view);
    }
    if (drawable) {
        context->saveGraphicsState();
        context->concatCTM(placement.onto);
        pagedrawing::drawObject(object, &view, placement.page);
        context->restoreGraphicsState();
    }
    // Runs even when the photo was left out, so the later photos keep their numbers. The state is
    // already restored here, hence the position is mapped by hand into picture pixels.
    if (waterMark)
        drawPhotoNumber(object, placement.onto.apply(object.getPosition()), placement.picture,
                        thumbnail);
}

void CExportManager::drawPageEdge(CCanvasData& canvas, exportlib::ExportRenderView& view,
                                  const PagePlacement& placement)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    context->saveGraphicsState();
    context->concatCTM(placement.onto);
    pagedrawing::drawPageEdge(canvas, &view);
    context->restoreGraphicsState();
}

void CExportManager::drawPhotoNumber(CPaintObj& object, const Rect& position,
                                     const platform::Size& page, bool thumbnail)
{
    // Leaves before the counter moves, so other objects use up no number.
    if (!object.isPhotoOfType0())
        return;
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    const int n = getIncrementedCount();
    const platform::Point c{double(float(position.x()) + 0.5f * float(position.width())),
                            double(float(position.y()) + 0.5f * float(position.height()))};
    const float W = float(page.width);
    const float H = float(page.height);
    // Two percent of the shorter side: a 3000 x 2000 picture gives 40, so the disc is 80 across
    // and starts 20 left of and 20 below c in coordinate value, which puts its middle at c + 20 on
    // both axes. Thumbnails use fixed sizes instead.
    const float f = thumbnail ? 15.0f : (H < W ? 2.0f * H / 100.0f : 2.0f * W / 100.0f);
    const Rect disc = thumbnail ? Rect(c.x - 5, c.y - 5, 30, 30)
                                : Rect(c.x - f / 2.0, c.y - f / 2.0, 2.0 * f, 2.0 * f);
    // Equals the disc's diameter in both cases.
    const double shift = thumbnail ? 30.0 : 2.0 * f;
    const platform::Point origin = thumbnail ? exportlib::thumbNumberOrigin(n, c)
                                             : exportlib::photoNumberOrigin(n, c, f);
    const auto font = pageview::text::arial(f);
    context->saveGraphicsState();
    context->fillPath(platform::BezierPath::withOval(disc), platform::Color::white());
    // Without the font the disc stays blank, yet its number is spent.
    if (font) {
        // The glyph origin lies in a space mirrored about y = shift / 2 (translate by (0, shift),
        // then scale y by -1); the number's line ends there and is drawn upright.
        const QString digits = QString::number(n);
        const double lineHeight = platform::layoutSingleLine(digits, *font).lineHeight;
        // With shift 80, origin.y 30 and a line height of 46, the line ends at 80 - 30 = 50 and
        // its top is at 4.
        const platform::Point top{origin.x, shift - origin.y - lineHeight};
        pageview::text::drawText(*context, digits, *font, platform::Color::black(), top);
    }
    context->restoreGraphicsState();
}
