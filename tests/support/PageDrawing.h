// A page drawn as the page view draws it at 100 % (pageobjects/PageDrawing.h: the canvas, every
// object in z-order clipped to the page, the page edge), into a premultiplied picture of the
// canvas size.
#pragma once

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"
#include "pageobjects/PageDrawing.h"

#include "platform/BitmapContext.h"

#include <QColor>
#include <QImage>

#include <vector>

namespace jorv::test {

// The picture starts as background, which shows wherever the canvas leaves it uncovered.
inline QImage drawPage(CCanvasData& canvas, const std::vector<CPaintObj*>& objects,
                       const QColor& background = Qt::white)
{
    const platform::Size size = canvas.getCanvasSize();
    QImage page(int(size.width), int(size.height), QImage::Format_RGBA8888_Premultiplied);
    page.fill(background);
    platform::BitmapContext context(page);
    context.translateCTM(0, page.height());
    context.scaleCTM(1, -1);
    context.translateCTM(size.width / 2.0, size.height / 2.0);
    platform::CurrentContextScope current(context);
    pagedrawing::drawPage(canvas, objects, nullptr);
    return page;
}

} // namespace jorv::test
