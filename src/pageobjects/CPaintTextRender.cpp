// Single-line text object: font choice, the glyph-outline layout and the object bitmap.
#include "pageobjects/CPaintText.h"

#include "pageobjects/CPatternManager.h"
#include "pageobjects/QUBMac_DrawCanvas.h"
#include "pageobjects/TextOutline.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include "platform/BitmapContext.h"
#include "platform/TextLayout.h"

#include <cmath>

namespace {

// Paints the brush over the rectangle of the context (the drawing primitives' rectangle fill).
void fillRectangle(platform::BitmapContext& context, const Brush* brush, const platform::Rect& rect)
{
    if (!brush)
        return;
    platform::CurrentContextScope current(context);
    QUBMac_DrawCanvas().fillRectangle(*brush, rect);
}

} // namespace

std::optional<platform::Font> CPaintText::chooseFont() const
{
    const double size = pageobjects::textoutline::pixelSizeForPoints(m_fFontSize);
    return pageobjects::textoutline::chooseTextFont(m_strFontName, m_strFontStyle, size);
}

void CPaintText::calculatePathForText(IPageView*)
{
    m_Path = platform::BezierPath();
    m_textRect = platform::Rect();
    const std::optional<platform::Font> font = chooseFont();
    if (!font)
        return;
    m_Font = getFontForText(m_strText, *font);
    pageobjects::textoutline::TextOutline outline = pageobjects::textoutline::buildTextOutline(
        m_strText, *m_Font, iTextAllignMent);
    m_Path = std::move(outline.path);
    m_textRect = outline.textRect;
}

void CPaintText::calculatePathForTextForDisplay(IPageView* pView)
{
    calculatePathForText(pView);
}

float CPaintText::maxHeight(IPageView* pView)
{
    if (m_strText.isEmpty())
        return 1.0f;
    calculatePathForText(pView);
    return float(m_textRect.height());
}

void CPaintText::defaultPosition(IPageView*)
{
    const double size = pageobjects::textoutline::pixelSizeForPoints(m_fFontSize);
    const QString fullName = m_strFontStyle.isNull() ? m_strFontName
                                                     : m_strFontName + ' ' + m_strFontStyle;
    std::optional<platform::Font> font;
    for (const QString& name : {fullName, m_strFontName, QStringLiteral("Arial")}) {
        if ((font = platform::Font::fontWithName(name, size)))
            break;
    }
    if (!font)
        return;
    m_Font = font;
    const double lineHeight = font->defaultLineHeight();
    platform::Rect r = m_rcPosition;
    r.origin.y -= lineHeight;
    r.size.height += lineHeight;
    setPosition(r);
}

void CPaintText::flipGraphicsPath(platform::BezierPath& path)
{
    path.transform({1.0, 0.0, 0.0, -1.0, 0.0, m_textRect.height()});
}

void CPaintText::flipGraphicsHorizontalPath(platform::BezierPath& path)
{
    path.transform({-1.0, 0.0, 0.0, 1.0, m_textRect.width(), 0.0});
}

bool CPaintText::getBitmap(int bExport, IPageView* pView, int iMapMode)
{
    if (m_strText.isEmpty())
        return true;
    calculatePathForTextForDisplay(pView);
    deleteBitmapImages(false);

    const double width = m_textRect.width();
    const double height = m_textRect.height();
    setPosition({m_rcPosition.x(), m_rcPosition.y(), width, height});
    setBaseRect({m_rcBaseRect.x(), m_rcBaseRect.y(), width, height});
    const long w = long(std::trunc(width));
    const long h = long(std::trunc(height));
    // A text of white space only has no glyphs and so nothing to draw.
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, w, h, 8, 4, true, w * 4, 32);
    if (!bitmap)
        return true;

    const std::unique_ptr<Brush> brush = CPatternManager::GetPatternBrush(
        m_rcBaseRect, m_pFillPattern.get(), m_enumFillType, bExport != 0, iMapMode);
    const platform::Rect all(0.0, 0.0, double(w), double(h));
    // The path is y-down; the bitmap keeps the text's top row first, as object bitmaps do, while
    // the fill is painted in the bitmap's own space like every other kind's.
    platform::BezierPath clip = m_Path;
    clip.transform({1.0, 0.0, 0.0, -1.0, 0.0, double(h)});
    if (getIntPropertyValue(EffectProperty::AlphaFeather) == 0) {
        QImage view = bitmap->imageView();
        platform::BitmapContext context(view);
        context.setShouldAntialias(true);
        context.clipToPath(clip);
        fillRectangle(context, brush.get(), all);
    } else {
        // Colour everywhere; the glyph shape only in the alpha, so feathering has colour to
        // reveal beyond the glyph edges.
        auto shape = QUBMacCMBitmap::createBitmapImageRep(nullptr, w, h, 8, 4, true, w * 4, 32);
        if (!shape)
            return false;
        {
            QImage view = bitmap->imageView();
            platform::BitmapContext context(view);
            fillRectangle(context, brush.get(), all);
        }
        {
            QImage view = shape->imageView();
            platform::BitmapContext context(view);
            context.clipToPath(clip);
            fillRectangle(context, brush.get(), all);
        }
        std::uint8_t* colour = bitmap->bitmapData();
        const std::uint8_t* alpha = shape->bitmapData();
        const std::size_t bytes = bitmap->byteCount();
        for (std::size_t i = 3; i < bytes; i += 4)
            colour[i] = alpha[i];
        // The colour samples are whole while the alpha varies: straight samples.
        bitmap->setBitmapFormat(QUBMacCMBitmap::BitmapFormat::AlphaNonpremultiplied);
    }
    setBmpImage(std::move(bitmap));
    m_bBaseLineTop = false;
    return true;
}
