// The page documents the side-file target reads into and its seeds are written from: the first
// byte of an input chooses the objects, as the page file that goes with a side file does.
#pragma once

#include "pageview/document/QUBDocument.h"

#include "effects/records/CGlowData.h"
#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include <cstdint>
#include <memory>

namespace jorvfuzz {

// Bit 0: a spread (a right background); bits 1-2, 3-4 and 5-6: up to three objects, each none, a
// photo, a shape, or a photo with inner and outer glow; bit 7: a text after them.
inline void fillSideFileDocument(QUBDocument& document, std::uint8_t layout)
{
    auto canvas = std::make_shared<CCanvasData>();
    if (layout & 1)
        canvas->setShapeObjRight(std::make_unique<CPaintShape>(true));
    document.setCanvasData(canvas);
    for (int slot = 0; slot < 3; ++slot) {
        const int kind = (layout >> (1 + 2 * slot)) & 3;
        const platform::Rect place(10.0f * float(slot), 20, 40, 30);
        if (kind == 1 || kind == 3) {
            auto photo = std::make_shared<CPaintPhoto>(place);
            if (kind == 3) {
                auto glow = std::make_shared<CGlowData>();
                glow->setProperty(EffectProperty::InnerGlowSize, 5);
                glow->setProperty(EffectProperty::OuterGlowSize, 7);
                photo->setGlowData(glow);
            }
            document.Add(photo, false);
        } else if (kind == 2) {
            document.Add(std::make_shared<CPaintShape>(place, false), false);
        }
    }
    if (layout & 0x80) {
        auto text = std::make_shared<CPaintText>();
        text->setTextString(QStringLiteral("Text"));
        document.Add(text, false);
    }
}

} // namespace jorvfuzz
