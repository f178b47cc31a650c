// The manager's small operations and the drawing passes both compositions share: the canvas
// shapes, lines, text blocks and photo numbers.
#include "export/CExportManager.h"

#include "export/ExportRenderView.h"
#include "export/PageMapping.h"

#include "pageview/document/QUBDocument.h"
#include "pageview/paint/PageViewText.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPatternManager.h"
#include "pageobjects/TextOutline.h"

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
    return ++nObjIndexEmail;
}

void CExportManager::setRunHooks(exportlib::ExportRunHooks hooks)
{
    m_hooks = std::move(hooks);
}

bool CExportManager::stopped() const
{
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

void CExportManager::deleteImagesAndPaths(CPaintObj& object)
{
    object.setBmpImage(nullptr);
    if (CShadowData* shadow = object.shadowData())
        shadow->deleteShadowBitmap();
    object.setGlowData(nullptr);
}

double CExportManager::pictureFraction(const CPaintObj& object)
{
    namespace P = EffectProperty;
    if (object.frameData())
        return 1.0;
    const int opacity = object.getIntPropertyValue(P::Opacity);
    if (object.isText() && object.alphaData() && opacity <= 99)
        return 1.0;
    return opacity / 100.0;
}

void CExportManager::drawCanvasShapes(CCanvasData& canvas, const exportlib::ExportRenderView& view,
                                      double width, double height, bool makeAlways)
{
    CPaintShape* left = canvas.getShapeObj();
    CPaintShape* right = canvas.getShapeObjRight();
    if (!left)
        return;
    auto* renderView = const_cast<exportlib::ExportRenderView*>(&view);
    if (right) {
        left->setBlHalf(true);
        if (!right->getBmpImage())
            right->createBitmapOfObject(renderView, view.exporting(),
                                        exportlib::ExportRenderView::kMapMode);
    }
    if (makeAlways || !left->getBmpImage())
        left->createBitmapOfObject(renderView, view.exporting(),
                                   exportlib::ExportRenderView::kMapMode);
    if (const QUBMacCMBitmap* picture = left->getBmpImage())
        left->drawBitmapInRect(*picture, Rect(0, 0, width, height), 1.0, false);
    // The right page's picture is squeezed into the right half of the page.
    if (right)
        if (const QUBMacCMBitmap* picture = right->getBmpImage())
            right->drawBitmapInRect(*picture, Rect(width / 2.0, 0, width / 2.0, height), 1.0,
                                    false);
}

void CExportManager::drawLine(const CPaintLine& line, const exportlib::PageMapping& mapping,
                              int fallbackWidth)
{
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context)
        return;
    const Rect position = line.getPosition();
    const Rect D = mapping.map(position);
    const auto brush = CPatternManager::GetPatternBrush(position, line.getFillPattern(),
                                                        line.getFillType(), false,
                                                        exportlib::ExportRenderView::kMapMode);
    // Only a solid brush changes the colour; any other leaves the colour in force.
    if (brush && brush->kind() == Brush::Kind::Solid)
        context->setColor(static_cast<const SolidBrush&>(*brush).solidColor());
    const int mappedWidth = int(std::trunc(D.width()));
    const int positionWidth = int(std::trunc(position.width()));
    const int width = mappedWidth == 0 || positionWidth == 0
        ? fallbackWidth
        : mappedWidth * line.lineSize() / positionWidth;
    platform::BezierPath path;
    path.setLineWidth(width);
    if (line.getFlip()) {
        path.moveTo({D.x(), D.y() + D.height()});
        path.lineTo({D.x() + D.width(), D.y()});
    } else {
        path.moveTo({D.x(), D.y()});
        path.lineTo({D.x() + D.width(), D.y() + D.height()});
    }
    context->strokePath(path);
}

void CExportManager::drawTextBlock(const CPaintMultiLineText& text,
                                   const exportlib::PageMapping& mapping, float fontScale,
                                   bool substituteFamily)
{
    (void)substituteFamily; // chooseBlockFont replaces a family that is not installed by "Arial".
    platform::BitmapContext* context = platform::BitmapContext::current();
    if (!context || fontScale <= 0.0f)
        return;
    const Rect R = mapping.map(text.getPosition());
    const float size = pageobjects::textoutline::pixelSizeForPoints(text.getFontSize()) / fontScale;
    const auto font = pageobjects::textoutline::chooseBlockFont(text.getFontName(),
                                                                text.getFontStyle(), size);
    if (!font)
        return;
    const int alignment = text.getTextAlignment();
    const auto aligned = alignment >= 0 && alignment <= 4
        ? static_cast<platform::TextAlignment>(alignment)
        : platform::TextAlignment::Natural;
    platform::drawWrappedText(*context, text.getTextString(), *font, aligned, text.getTextColor(),
                              R, true);
}

void CExportManager::drawPhotoNumber(CPaintObj& object, const Rect& position,
                                     const platform::Size& page, bool thumbnail)
{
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
    const float f = thumbnail ? 15.0f : (H < W ? 2.0f * H / 100.0f : 2.0f * W / 100.0f);
    const Rect disc = thumbnail ? Rect(c.x - 5, c.y - 5, 30, 30)
                                : Rect(c.x - f / 2.0, c.y - f / 2.0, 2.0 * f, 2.0 * f);
    const double shift = thumbnail ? 30.0 : 2.0 * f;
    const platform::Point origin = thumbnail ? exportlib::thumbNumberOrigin(n, c)
                                             : exportlib::photoNumberOrigin(n, c, f);
    const auto font = pageview::text::arial(f);
    context->saveGraphicsState();
    context->fillPath(platform::BezierPath::withOval(disc), platform::Color::white());
    if (font) {
        // The glyph origin lies in a space mirrored about y = shift / 2 (translate by (0, shift),
        // then scale y by -1); the number's line ends there and is drawn upright.
        const QString digits = QString::number(n);
        const double lineHeight = platform::layoutSingleLine(digits, *font).lineHeight;
        const platform::Point top{origin.x, shift - origin.y - lineHeight};
        pageview::text::drawText(*context, digits, *font, platform::Color::black(), top);
    }
    context->restoreGraphicsState();
}
