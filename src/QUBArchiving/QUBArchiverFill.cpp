// Fill-pattern elements of the page file.
#include "QUBArchiving/QUBArchiver.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include <tinyxml.h>

#include <memory>

namespace {

// Creates the element, lets fill add its children and links it last.
template <typename Fill>
void addFilled(TiXmlElement* parent, const char* name, Fill fill)
{
    auto elem = std::make_unique<TiXmlElement>(name);
    fill(elem.get());
    parent->LinkEndChild(elem.release());
}

} // namespace

void QUBArchiver::addPatternBase(TiXmlElement* elem, const IFillPattern* fillPattern)
{
    const auto* pattern = dynamic_cast<const CFillPattern*>(fillPattern);
    if (!elem || !pattern)
        return;
    addIntChild(elem, "BrushMode", pattern->getBrushMode());
    addIntChild(elem, "TiledHeight", pattern->getTiledHeight());
    addIntChild(elem, "TiledWidth", pattern->getTiledWidth());
}

void QUBArchiver::addPattern(TiXmlElement* elem, const IFillPattern* fillPattern)
{
    if (!elem || !fillPattern)
        return;
    const auto addBase = [this, fillPattern](TiXmlElement* kind) {
        addFilled(kind, "FillPatternBase", [&](TiXmlElement* base) { addPatternBase(base, fillPattern); });
    };
    if (const auto* solid = dynamic_cast<const CSolidFillPattern*>(fillPattern)) {
        addFilled(elem, "SolidFill", [&](TiXmlElement* kind) {
            addBase(kind);
            addFilled(kind, "SolidColor", [&](TiXmlElement* color) { addColor(color, solid->solidColor()); });
        });
    } else if (const auto* gradient = dynamic_cast<const CGradientFillPattern*>(fillPattern)) {
        addFilled(elem, "GradientFill", [&](TiXmlElement* kind) {
            addBase(kind);
            addIntChild(kind, "FillMode", gradient->getFillMode());
            const std::vector<platform::Color> colors = gradient->getGradientColors();
            addIntChild(kind, "NoOfColors", int(colors.size()));
            for (const platform::Color& c : colors)
                addFilled(kind, "GradientColor", [&](TiXmlElement* color) { addColor(color, c); });
        });
    } else if (const auto* texture = dynamic_cast<const CTextureFillPattern*>(fillPattern)) {
        addFilled(elem, "TextureFill", [&](TiXmlElement* kind) {
            addBase(kind);
            addStringChild(kind, "TextureFileName", texture->getTextureFileName());
        });
    }
}
