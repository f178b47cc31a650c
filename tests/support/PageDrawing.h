// A page drawn as the page view draws it at 100 %: the canvas, then every object burnt in
// z-order, into a premultiplied picture of the canvas size in the page's user space (y down,
// origin at the page's top-left corner).
#pragma once

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"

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
    canvas.PaintCanvas(nullptr, CPaintObj::kScreenMapMode);
    for (CPaintObj* object : objects)
        object->Burn(nullptr, CPaintObj::kScreenMapMode);
    return page;
}

} // namespace jorv::test
