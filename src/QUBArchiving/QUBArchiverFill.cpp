// Fill-pattern elements of the page file.
#include "QUBArchiving/QUBArchiver.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include <tinyxml.h>

#include <memory>

// Writes a fill pattern as one element named after its kind, holding a FillPatternBase and then
// the data of that kind. addPattern finds the kind by the pattern's real class, and this method
// adds the brush mode and tile size that the kinds share. A null pattern, or one that is not a
// CFillPattern, adds nothing here.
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
    // Called first in each branch, so FillPatternBase comes ahead of the data of the kind.
    const auto addBase = [this, fillPattern](TiXmlElement* kind) {
        addFilledChild(kind, "FillPatternBase",
                       [&](TiXmlElement* base) { addPatternBase(base, fillPattern); });
    };
    // The branches test the object's class, not a stored type number. A pattern of any other class
    // leaves elem without a child.
    if (const auto* solid = dynamic_cast<const CSolidFillPattern*>(fillPattern)) {
        addFilledChild(elem, "SolidFill", [&](TiXmlElement* kind) {
            addBase(kind);
            addFilledChild(kind, "SolidColor",
                           [&](TiXmlElement* color) { addColor(color, solid->solidColor()); });
        });
    } else if (const auto* gradient = dynamic_cast<const CGradientFillPattern*>(fillPattern)) {
        addFilledChild(elem, "GradientFill", [&](TiXmlElement* kind) {
            addBase(kind);
            addIntChild(kind, "FillMode", gradient->getFillMode());
            // The count and the loop use the same local list, so NoOfColors matches the
            // GradientColor elements that follow: two colors give 2 and two elements.
            const std::vector<platform::Color> colors = gradient->getGradientColors();
            addIntChild(kind, "NoOfColors", int(colors.size()));
            for (const platform::Color& c : colors)
                addFilledChild(kind, "GradientColor",
                               [&](TiXmlElement* color) { addColor(color, c); });
        });
    } else if (const auto* texture = dynamic_cast<const CTextureFillPattern*>(fillPattern)) {
        addFilledChild(elem, "TextureFill", [&](TiXmlElement* kind) {
            addBase(kind);
            addStringChild(kind, "TextureFileName",
                           storedPicturePath(texture->getTextureFileName()));
        });
    }
}
