// A bitmap drawing context for tests: the Mac's y-up user space by default, or the page view's
// y-down coordinates, installed as the current context for its lifetime.
#pragma once

#include "platform/BitmapContext.h"

#include <QImage>

#include <memory>

namespace jorv::test::pobjfakes {

class PaintCanvas {
public:
    PaintCanvas(int width, int height, bool pageCoordinates = false)
        : image(width, height, QImage::Format_RGBA8888_Premultiplied)
    {
        image.fill(Qt::transparent);
        context = std::make_unique<platform::BitmapContext>(image);
        if (pageCoordinates) {
            context->translateCTM(0, height);
            context->scaleCTM(1, -1);
        }
        platform::BitmapContext::pushCurrent(context.get());
    }
    ~PaintCanvas()
    {
        platform::BitmapContext::popCurrent();
        context.reset();
    }
    PaintCanvas(const PaintCanvas&) = delete;
    PaintCanvas& operator=(const PaintCanvas&) = delete;

    // The pixel at user-space (x, y) of a y-up canvas, or page (x, y) of a y-down one.
    QColor at(int x, int y, bool pageCoordinates = false) const
    {
        const int row = pageCoordinates ? y : image.height() - 1 - y;
        return QColor::fromRgba(image.pixel(x, row));
    }
    // Finishes the painting and answers the image.
    QImage finish()
    {
        platform::BitmapContext::popCurrent();
        context.reset();
        platform::BitmapContext::pushCurrent(nullptr);
        return image;
    }

    QImage image;
    std::unique_ptr<platform::BitmapContext> context;
};

} // namespace jorv::test::pobjfakes
