// The working picture of a composition: a 32-bit premultiplied bitmap made the current drawing
// context with the page's user space (origin at the top-left corner, y down, one unit a pixel),
// so that the page objects draw into it as they draw into the page view. The rows of the result
// hold the page's top row first.
#pragma once

#include "platform/BitmapContext.h"

#include <QImage>

#include <memory>

class QUBMacCMBitmap;

namespace exportlib {

class ComposedPicture {
public:
    // Null (logged) for a size below one pixel or above the image library's size limit.
    static std::unique_ptr<ComposedPicture> make(int width, int height);
    ~ComposedPicture();
    ComposedPicture(const ComposedPicture&) = delete;
    ComposedPicture& operator=(const ComposedPicture&) = delete;

    QUBMacCMBitmap& bitmap() { return *m_bitmap; }
    platform::BitmapContext& context() { return *m_context; }
    // Ends the drawing (the previous context is current again) and gives the picture as 24 bits:
    // colours divided by their alpha, alpha dropped, the size (width, height). Null when out of
    // memory.
    std::unique_ptr<QUBMacCMBitmap> finish();

private:
    explicit ComposedPicture(std::unique_ptr<QUBMacCMBitmap> bitmap);

    std::unique_ptr<QUBMacCMBitmap> m_bitmap;
    QImage m_view;
    std::unique_ptr<platform::BitmapContext> m_context;
    std::unique_ptr<platform::CurrentContextScope> m_current;
};

// The composition's log category.
const QLoggingCategory& lcExport();

} // namespace exportlib
