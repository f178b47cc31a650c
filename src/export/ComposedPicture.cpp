/*
 * Creates a bitmap, keeps it the current drawing context while callers paint, then converts it to
 * 24 bits. The bitmap owns the pixels, the view and the context refer to them, and the scope makes
 * that context current, so they are built in this order and released in reverse. After finish the
 * context is gone and the object can take no more drawing.
 */
#include "export/ComposedPicture.h"

#include "PictureLib/QUBMacCMBitmap.h"

#include <QLoggingCategory>

namespace exportlib {

Q_LOGGING_CATEGORY(lcExportCategory, "jorv.export")

const QLoggingCategory& lcExport()
{
    return lcExportCategory();
}

std::unique_ptr<ComposedPicture> ComposedPicture::make(int width, int height)
{
    if (width < 1 || height < 1
        || QUBMacCMBitmap::exceedsSizeLimit(std::uint64_t(width), std::uint64_t(height))) {
        qCWarning(lcExportCategory) << "no picture of" << width << "x" << height;
        return nullptr;
    }
    auto bitmap = QUBMacCMBitmap::createBitmapImageRep(nullptr, width, height, 8, 4, true,
                                                       4L * width, 32);
    if (!bitmap) {
        qCWarning(lcExportCategory) << "no memory for a picture of" << width << "x" << height;
        return nullptr;
    }
    return std::unique_ptr<ComposedPicture>(new ComposedPicture(std::move(bitmap)));
}

ComposedPicture::ComposedPicture(std::unique_ptr<QUBMacCMBitmap> bitmap)
    : m_bitmap(std::move(bitmap))
    , m_view(m_bitmap->imageView())
    , m_context(std::make_unique<platform::BitmapContext>(m_view))
{
    // Page user space: y down from the top-left corner, as the page view draws.
    m_context->translateCTM(0, m_view.height());
    // Applied after the translation, this sends user y to height - y: in a picture 100 high, y = 0
    // lands at 100 and y = 100 at 0.
    m_context->scaleCTM(1, -1);
    m_current = std::make_unique<platform::CurrentContextScope>(*m_context);
}

ComposedPicture::~ComposedPicture() = default;

std::unique_ptr<QUBMacCMBitmap> ComposedPicture::finish()
{
    // The scope goes before the context it refers to, and the view before the pixels are changed
    // below.
    m_current.reset();
    m_context.reset();
    m_view = QImage();
    const double width = double(m_bitmap->pixelsWide());
    const double height = double(m_bitmap->pixelsHigh());
    m_bitmap->setSize({width, height});
    // Half-covered pixels keep their colour rather than darkening toward black.
    m_bitmap->makeStraight();
    auto rgb = QUBMacCMBitmap::convert32to24(m_bitmap.get());
    if (rgb)
        rgb->setSize({width, height});
    return rgb;
}

} // namespace exportlib
