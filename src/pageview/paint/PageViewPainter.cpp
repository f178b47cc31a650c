// The page view's paint order, the numbered placeholder marks, the bar code and the caption.
#include "pageview/paint/PageViewPainter.h"

#include "pageview/document/QUBDocument.h"
#include "pageview/geometry/PageViewMarks.h"
#include "pageview/paint/PageViewText.h"
#include "pageview/view/QUBZoomView.h"

#include "QUBArchiving/CAlbumManager.h"
#include "effects/AppServices.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/InterimCopies.h"
#include "pageobjects/PageDrawing.h"
#include "platform/Strings.h"

#include <QImageReader>

#include <algorithm>
#include <cmath>
#include <optional>

using platform::Color;
using platform::Rect;

namespace {

// The toolkit's dark grey (darkGrayColor).
Color darkGray()
{
    return Color::fromWhite(1.0f / 3.0f);
}

const CPaintPhoto* asPhoto(const undo::PaintObjPtr& object)
{
    return object && object->isPhoto() ? static_cast<const CPaintPhoto*>(object.get()) : nullptr;
}

} // namespace

Color PageViewPainter::deskColor()
{
    return Color(0.549f, 0.549f, 0.549f, 1.0f);
}

PageViewPainter::PageViewPainter(IPageViewPaintHost& host, pageview::PageViewPaintState& state,
                                 platform::BitmapContext& context)
    : m_host(host)
    , m_state(state)
    , m_context(context)
    , m_controller(AppServices::controller())
    , m_viewHost(PageViewHostServices::host())
    , m_album(host.album())
{
}

float PageViewPainter::zoom() const
{
    const float z = m_host.pageView().zoomScale();
    return z > 0.0f ? z : 1.0f;
}

void PageViewPainter::drawRect(const Rect& dirtyRect, Desk desk)
{
    platform::CurrentContextScope current(m_context);
    if (desk == Desk::Fill)
        fillDesk(dirtyRect);
    IUndoPageDocument* document = m_host.paintDocument();
    if (!document)
        return;
    if (m_viewHost && m_viewHost->changePagePropertiesIsRunning())
        return;

    drawCanvas(*document);
    if (m_state.m_bSelPhotoA)
        selectFirstPlaceholder(*document);
    m_host.drawObjects(m_host.pageView().bounds());
    drawPageOutline(*document);
    drawPhotoMarks(*document);
    if (!m_viewHost || !m_viewHost->fromTemplate())
        m_host.drawCenterGridLines();
    drawRubberBand();
    onFirstPaint(*document);
    m_host.drawPosition();
    if (document->getEditMode() == 0)
        drawGuides(*document);
    refreshInfoPanel();
    drawSafeArea();
    drawBarCode();
    drawCaption(*document);
}

void PageViewPainter::drawFinalPicture()
{
    platform::CurrentContextScope current(m_context);
    IUndoPageDocument* document = m_host.paintDocument();
    if (!document)
        return;
    const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
    if (!canvas)
        return;
    // Every object of the page in z-order, whatever the edit mode shows.
    std::vector<CPaintObj*> objects;
    for (const undo::PaintObjPtr& object : document->getObjects())
        objects.push_back(object.get());
    pagedrawing::drawPage(*canvas, objects, &m_host.pageView());
}

void PageViewPainter::fillDesk(const Rect& dirtyRect)
{
    // The dirty rectangle of a paint event lies on whole device pixels. An opaque fill of whole
    // pixels covers each of them fully, so without anti-aliasing the raster engine does it as one
    // plain pixel fill; anti-aliased, the same rectangle is rasterised with edge coverage, a pass
    // the engine splits over its worker threads.
    QPainter& painter = m_context.painter();
    const QTransform world = painter.worldTransform();
    if (world.type() <= QTransform::TxScale && m_context.clipIsPixelRect()
        && painter.opacity() == 1.0
        && painter.compositionMode() == QPainter::CompositionMode_SourceOver) {
        const QRectF device = world.mapRect(platform::toQt(dirtyRect.standardized()));
        const QRect whole(QPoint(qRound(device.left()), qRound(device.top())),
                          QPoint(qRound(device.right()) - 1, qRound(device.bottom()) - 1));
        constexpr double kTolerance = 1e-6;
        const bool onWholePixels = std::abs(device.left() - whole.left()) < kTolerance
            && std::abs(device.top() - whole.top()) < kTolerance
            && std::abs(device.right() - (whole.right() + 1)) < kTolerance
            && std::abs(device.bottom() - (whole.bottom() + 1)) < kTolerance;
        if (onWholePixels) {
            painter.save();
            painter.resetTransform();
            painter.setRenderHint(QPainter::Antialiasing, false);
            painter.fillRect(whole, deskColor().toQColor());
            painter.restore();
            return;
        }
    }
    m_context.fillRect(dirtyRect, deskColor());
}

void PageViewPainter::drawCanvas(IUndoPageDocument& document)
{
    const std::shared_ptr<CCanvasData> canvas = document.getCanvasData();
    if (!canvas)
        return;
    if (document.getEditMode() != 1) {
        pagedrawing::drawCanvas(*canvas, &m_host.pageView());
        return;
    }
    m_context.strokeRect(canvas->getCanvasRect(), Color::black(), 1.0 / zoom());
}

void PageViewPainter::selectFirstPlaceholder(IUndoPageDocument& document)
{
    for (const undo::PaintObjPtr& object : document.getObjects()) {
        const CPaintPhoto* photo = asPhoto(object);
        if (photo && pageview::marks::hasPlaceholderFileName(photo->getPhotoFileName())) {
            m_host.pageView().select(object, false);
            return;
        }
    }
}

void PageViewPainter::drawPageOutline(IUndoPageDocument& document)
{
    if (const std::shared_ptr<CCanvasData> canvas = document.getCanvasData())
        pagedrawing::drawPageEdge(*canvas, &m_host.pageView());
}

void PageViewPainter::drawPhotoMarks(IUndoPageDocument& document)
{
    const QString applicationFolder = AppServices::getApplicationPath();
    IPageDocument* current = PageServices::currentDocument();
    // The current page's objects: those of the page painted when it is the current one.
    IUndoPageDocument* currentPage = current == &document ? &document
                                                          : QUBDocument::fromPage(current);
    // A copy: selecting the numbered frame must not disturb the walk.
    const undo::PaintObjList objects = document.getObjects();
    int number = 0;
    for (const undo::PaintObjPtr& object : objects) {
        const CPaintPhoto* photo = asPhoto(object);
        if (!photo)
            continue;
        const int kind = photo->getPaintImgType();
        if (kind == CPaintPhoto::kPhoto
            && pageview::marks::isPlaceholderPath(photo->getPhotoFileName(), applicationFolder)) {
            drawNumberMark(*photo, ++number);
            if (number == 1 && m_state.m_bSelPhotoA) {
                m_state.m_bSelPhotoA = false;
                m_host.pageView().select(object, false);
            }
            continue;
        }
        if (kind == CPaintPhoto::kClipArt)
            continue;
        if (!currentPage || currentPage->getObjects().empty())
            DisbleQualityIndicator();
        else if (current->getEditMode() >= 0)
            drawPixelQualityIndicator(*photo);
    }
}

void PageViewPainter::drawNumberMark(const CPaintPhoto& photo, int number)
{
    const float z = zoom();
    const pageview::marks::NumberMark mark = pageview::marks::numberMark(photo.getPosition(), z);
    platform::BezierPath circle;
    circle.appendOval(mark.circle);
    m_context.fillPath(circle, Color::white());

    const QString text = QString::number(number);
    const std::optional<platform::Font> font = pageview::text::arial(mark.fontSize);
    if (!font)
        return;
    // Numbers of two digits and more were measured before the font was applied.
    const std::optional<platform::Font> measureFont = number < 10 ? font
                                                                  : pageview::text::defaultFont();
    const double width = measureFont ? pageview::text::textWidth(text, *measureFont) : 0.0;
    pageview::text::drawText(m_context, text, *font, Color::black(),
                             pageview::marks::numberOrigin(mark, width, z));
}

void PageViewPainter::drawRubberBand()
{
    const Rect& band = m_state.mc_NetSelection;
    if (band.isEmpty())
        return;
    // A frame of width 1 inside the rectangle's edges (NSFrameRect).
    const Rect r = band.standardized();
    const double w = std::min({1.0, r.width() / 2.0, r.height() / 2.0});
    const Color color = darkGray();
    m_context.fillRect({r.minX(), r.minY(), r.width(), w}, color);
    m_context.fillRect({r.minX(), r.maxY() - w, r.width(), w}, color);
    m_context.fillRect({r.minX(), r.minY() + w, w, r.height() - 2 * w}, color);
    m_context.fillRect({r.maxX() - w, r.minY() + w, w, r.height() - 2 * w}, color);
}

void PageViewPainter::onFirstPaint(IUndoPageDocument& document)
{
    if (!m_state.m_bFirstInstance)
        return;
    m_state.m_bFirstInstance = false;
    if (!m_album || !m_viewHost)
        return;
    const int index = m_album->getIndex(&document);
    CActiveAlbumPage* page = index != -1 ? m_album->getActiveAlbumPage(index) : nullptr;
    if (!page || !page->isNew())
        return;
    m_host.insertStoryboardPage(index, m_album->getPagePath(index, m_viewHost->getPageExt()));
    m_album->setActivePg(index, false);
    m_viewHost->refreshStoryBoard();
    m_host.selectStoryboardPage(index);
}

void PageViewPainter::drawGuides(IUndoPageDocument& document)
{
    if (!m_album)
        return;
    if (CActiveAlbumPage* page = m_album->getActiveAlbumPage(m_album->getIndex(&document)))
        page->drawPageGridLines();
    m_album->drawAlbumGridLines();
}

void PageViewPainter::refreshInfoPanel()
{
    if (!m_state.m_bOnlineRot)
        return;
    m_state.m_bOnlineRot = false;
    IInfoPanelController* panel = m_album ? m_album->oDlgSizePhoto() : nullptr;
    if (m_controller && m_controller->flagOpen() && panel)
        panel->setInitialValues();
}

void PageViewPainter::drawBarCode()
{
    IUndoPageDocument* document = m_host.paintDocument();
    if (!document || !m_album)
        return;
    const CProjectSettings& settings = m_album->getProjectSettings();
    const std::optional<Rect> target = pageview::marks::barCodeRect(
        {settings.barCodeX(), settings.barCodeY(), settings.barCodeWidth(),
         settings.barCodeHeight()},
        document->getCanvasSize(), m_album->getIndex(document), settings.hasCoverPage());
    if (!target)
        return;
    QImageReader reader(settings.barCodePath());
    const QImage picture = settings.barCodePath().isEmpty() ? QImage() : reader.read();
    if (picture.isNull()) {
        m_context.fillRect(*target, Color::fromWhite(0.5f, 0.5f),
                           platform::CompositingOperation::SourceOver);
        return;
    }
    // Marked flipped: in the flipped view the picture's top row lies at the rectangle's top.
    m_context.drawImage(picture.convertToFormat(QImage::Format_RGBA8888_Premultiplied), *target,
                        Rect(), platform::CompositingOperation::SourceOver, 1.0, true);
}

void PageViewPainter::drawCaption(IUndoPageDocument& document)
{
    if (!m_album)
        return;
    const float z = zoom();
    const double size = 10.0 / z;
    if (m_state.captionFontSize != size) {
        m_state.captionFont = pageview::text::arial(size);
        m_state.captionFontSize = size;
    }
    const std::optional<platform::Font>& font = m_state.captionFont;
    if (!font)
        return;
    const QString text = pageview::marks::captionText(
        m_album->getProjectName(), m_album->getPageNameForDisplay(m_album->getIndex(&document)),
        m_album->albumType(), platform::Strings::localized(QStringLiteral("Cover")),
        m_album->getCoverPageStyle());
    const Rect visible = m_host.visibleRect();
    const double width = pageview::text::textWidth(text, *font);
    pageview::text::drawText(m_context, text, *font, Color::black(),
                             {visible.minX() + visible.width() / 2.0 - width / 2.0,
                              visible.minY() + visible.height() - 15.0 / z});
}

Rect PageViewPainter::setUpContext(platform::BitmapContext& context, const QUBZoomView& view,
                                   const QRect& widgetRect)
{
    // Base space is y up from the image's bottom row; the view is y down from the rectangle's top.
    context.translateCTM(0.0, widgetRect.height());
    context.scaleCTM(1.0, -1.0);
    context.translateCTM(-widgetRect.x(), -widgetRect.y());
    context.concatCTM(platform::AffineTransform::fromQTransform(view.pageTransform()));
    const QTransform toPage = view.pageTransform().inverted();
    const Rect dirty = platform::fromQt(toPage.mapRect(QRectF(widgetRect)));
    context.clipToRect(dirty);
    return dirty;
}

QImage PageViewPainter::render(IPageViewPaintHost& host, pageview::PageViewPaintState& state,
                               const QUBZoomView& view, const QRect& widgetRect)
{
    QImage& image = state.paintBuffer;
    // A buffer still held by the caller of an earlier paint is left to it.
    if (image.size() != widgetRect.size() || !image.isDetached())
        image = QImage(widgetRect.size(), QImage::Format_RGBA8888_Premultiplied);
    if (image.isNull())
        return image;
    // The desk grey under the whole rectangle in one plain pass, as fillDesk fills whole pixels.
    image.fill(deskColor().toQColor());
    {
        // The painter ends before the image is handed out (a copy of an image being painted
        // would be a deep one).
        platform::BitmapContext context(image);
        const Rect dirty = setUpContext(context, view, widgetRect);
        const bool zoomStep = state.paintedZoom > 0.0f && state.paintedZoom != view.zoomScale();
        state.paintedZoom = view.zoomScale();
        // While the copies of this zoom are being made, paints go on drawing the old ones scaled.
        const bool preparing = state.preparing && state.preparing->zoom == view.zoomScale();
        std::optional<interimcopies::Scope> interim;
        if (zoomStep || preparing)
            interim.emplace();
        PageViewPainter(host, state, context).drawRect(dirty, Desk::Filled);
        if (interim && interim->used() && !preparing)
            state.rebuildWanted = true;
    }
    return image;
}

bool PageViewPainter::prepareCopies(IPageViewPaintHost& host, pageview::PageViewPaintState& state,
                                    const QUBZoomView& view, const QRect& widgetRect,
                                    std::chrono::steady_clock::time_point deadline)
{
    IUndoPageDocument* document = host.paintDocument();
    if (!document || widgetRect.isEmpty()) {
        state.preparing.reset();
        return true;
    }
    if (!state.preparing || state.preparing->zoom != view.zoomScale())
        state.preparing = pageview::PageViewPaintState::CopyPreparation{view.zoomScale()};
    // The copies are made as a paint of the rectangle makes them (the same transform, so the
    // same device pixels), into a scratch pixel: what they blit there is not wanted.
    QImage scratch(1, 1, QImage::Format_RGBA8888_Premultiplied);
    platform::BitmapContext context(scratch);
    const Rect shown = setUpContext(context, view, widgetRect);
    platform::CurrentContextScope current(context);
    if (!state.preparing->canvasDone) {
        // The canvas first, in a slice of its own where it takes one: the largest copy.
        state.preparing->canvasDone = true;
        const std::shared_ptr<CCanvasData> canvas = document->getCanvasData();
        if (canvas && document->getEditMode() == 0) {
            pagedrawing::drawCanvas(*canvas, &host.pageView());
            if (std::chrono::steady_clock::now() >= deadline)
                return false;
        }
    }
    state.preparing->next = PageObjectsPass().prepareCopies(*document, host.pageView(), shown,
                                                            state.preparing->next, deadline);
    if (state.preparing->next < document->getObjects().size())
        return false;
    // Last the trim bands and fold lines over the objects, whose copies the state keeps.
    if (document->getEditMode() == 0)
        PageViewPainter(host, state, context).drawSafeArea();
    state.preparing.reset();
    return true;
}
