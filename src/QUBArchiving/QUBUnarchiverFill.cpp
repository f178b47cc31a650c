// Fill-pattern elements of the page file.
#include "QUBArchiving/QUBUnarchiver.h"

#include "QUBArchiving/XmlText.h"

#include "effects/AppServices.h"

#include "pageobjects/CGradientFillPattern.h"
#include "pageobjects/CSolidFillPattern.h"
#include "pageobjects/CTextureFillPattern.h"

#include <tinyxml.h>

#include <vector>

using namespace archiving::xmltext;

// Builds fill patterns from page file elements and locates the picture files that pages refer to.
// getFillPatternFromElem looks for a solid, gradient or texture child, creates the matching
// pattern, has the brush mode and tile size common to all three filled in, then adds what that
// kind needs. Texture names pass through locateFile, which alpha masks and frames use too; an
// empty path comes back as it is, without a search.
QString QUBUnarchiver::locateFile(const QString& path, unsigned kind)
{
    if (path.isEmpty())
        return path;
    return AppServices::browseImageFile(path, kind, platform::Size{}, QStringLiteral("Qubalo"),
                                        true);
}

void QUBUnarchiver::getBaseMembersForFillPattern(CFillPattern* pattern, const TiXmlElement* elem)
{
    // A null element is an ordinary case: callers pass the result of child() straight in, so a
    // fill without FillPatternBase keeps the pattern's own values.
    if (!pattern || !elem)
        return;
    if (const auto mode = childInt(elem, "BrushMode"))
        pattern->setBrushMode(*mode);
    const auto height = childInt(elem, "TiledHeight");
    const auto width = childInt(elem, "TiledWidth");
    // Both sizes go in with one call, so a missing one is filled from the pattern itself:
    // TiledHeight 40 without TiledWidth passes the current width and 40.
    pattern->setTiledSize(width.value_or(pattern->getTiledWidth()),
                          height.value_or(pattern->getTiledHeight()));
}

// Returns null when elem is null or holds none of the three fills. The checks do not exclude each
// other: a later match replaces an earlier one, so an element with both SolidFill and TextureFill
// yields the texture.
std::unique_ptr<CFillPattern> QUBUnarchiver::getFillPatternFromElem(const TiXmlElement* elem)
{
    std::unique_ptr<CFillPattern> result;
    if (!elem)
        return result;

    if (const TiXmlElement* solidElem = child(elem, "SolidFill")) {
        auto solid = std::make_unique<CSolidFillPattern>();
        const TiXmlElement* base = child(solidElem, "FillPatternBase");
        getBaseMembersForFillPattern(solid.get(), base);
        // The colour follows the base; without a base, the first colour of the element is taken.
        const TiXmlElement* color = base ? nextSibling(base, "SolidColor")
                                         : child(solidElem, "SolidColor");
        if (color)
            solid->setSolidColor(getColorFromElement(color));
        result = std::move(solid);
    }

    if (const TiXmlElement* gradientElem = child(elem, "GradientFill")) {
        auto gradient = std::make_unique<CGradientFillPattern>();
        getBaseMembersForFillPattern(gradient.get(), child(gradientElem, "FillPatternBase"));
        if (const auto mode = childInt(gradientElem, "FillMode"))
            gradient->setFillMode(*mode);
        // The count is an upper limit: a count of 3 with two GradientColor elements gives two
        // colours. A missing count becomes 0, and then no colour is read even if elements are
        // there.
        const int count = childInt(gradientElem, "NoOfColors").value_or(0);
        // Fewer colours than two leave the pattern's starting colours in the places not read.
        std::vector<platform::Color> colors;
        const TiXmlElement* color = child(gradientElem, "GradientColor");
        for (int i = 0; i < count && color; ++i, color = nextSibling(color, "GradientColor"))
            colors.push_back(getColorFromElement(color));
        gradient->setGradientColors(colors);
        result = std::move(gradient);
    }

    if (const TiXmlElement* textureElem = child(elem, "TextureFill")) {
        auto texture = std::make_unique<CTextureFillPattern>();
        getBaseMembersForFillPattern(texture.get(), child(textureElem, "FillPatternBase"));
        if (const auto name = childString(textureElem, "TextureFileName"))
            texture->setTextureFileName(locateFile(*name, 1));
        result = std::move(texture);
    }
    return result;
}
