// Effect-record elements of the page file ("ObjectProperties").
#include "QUBArchiving/QUBArchiver.h"

#include "effects/records/CAlphaData.h"
#include "effects/records/CBlurSharpData.h"
#include "effects/records/CGlowData.h"
#include "effects/records/COutLineData.h"
#include "effects/records/CPaintFrameData.h"
#include "effects/records/CRotationData.h"
#include "effects/records/CShadowData.h"
#include "effects/records/CSkewPerspective.h"
#include "effects/records/EffectPropertyIds.h"

#include "pageobjects/CColorData.h"

#include <tinyxml.h>

namespace {

using namespace EffectProperty;

// One integer child per (name, property ID), read through the record's getter.
struct IntChild {
    // The element name to write, which need not match the name of the property ID.
    const char* name;
    unsigned id;
};

// Writes the children in the order of the braces at the call, which makes that order part of the
// file's layout. The record is taken as the base class, so one helper serves each record type that
// answers integer IDs.
void addIntChildren(TiXmlElement* elem, const CEffectRecord& record,
                    std::initializer_list<IntChild> children)
{
    for (const IntChild& c : children)
        QUBArchiver::addIntChild(elem, c.name, record.getIntPropertyValue(c.id));
}

} // namespace

// Walks a fixed table and looks up each key in the dictionary. For a dictionary holding
// InnerOutline and Shadow, ShadowData is written first and OutlineData second, whatever order the
// dictionary has them in. A key that is absent or holds a null record adds no element.
void QUBArchiver::addObjectProperties(TiXmlElement* elem, const EffectDictionary* objProperties)
{
    if (!elem || !objProperties)
        return;
    // The file's order, whatever the dictionary's.
    struct Row {
        int key;
        const char* name;
    };
    // The three outline keys share the element name OutlineData, so the name alone does not tell
    // which key a record came from; addOutLineData writes a Type child as well. An effect whose
    // key is not in this table is not written.
    static constexpr Row kRows[] = {
        {EffectKey::Shadow, "ShadowData"},
        {EffectKey::Rotation, "RotationData"},
        {EffectKey::ColorBalance, "ColorData"},
        {EffectKey::Alpha, "AlphaData"},
        {EffectKey::SkewPerspective, "SkewPerspective"},
        {EffectKey::Frame, "FrameData"},
        {EffectKey::Glow, "GlowData"},
        {EffectKey::CenterOutline, "OutlineData"},
        {EffectKey::InnerOutline, "OutlineData"},
        {EffectKey::OuterOutline, "OutlineData"},
        {EffectKey::BlurSharp, "BlurSharpData"},
    };
    for (const Row& row : kRows) {
        const auto found = objProperties->find(row.key);
        if (found == objProperties->end() || !found->second)
            continue;
        // The dictionary keeps ownership; the pointer is used only while this row is being
        // written.
        const CEffectRecord* record = found->second.get();
        addFilledChild(elem, row.name, [&](TiXmlElement* recordElem) {
            // Picks the writer by key, then checks the record's real class with dynamic_cast. A
            // record of another class turns into a null pointer, the writer returns, and the
            // element gets no children.
            switch (row.key) {
            case EffectKey::Shadow:
                addShadowData(recordElem, dynamic_cast<const CShadowData*>(record));
                break;
            case EffectKey::Rotation:
                addRotationData(recordElem, dynamic_cast<const CRotationData*>(record));
                break;
            case EffectKey::ColorBalance:
                addColorData(recordElem, dynamic_cast<const CColorData*>(record));
                break;
            case EffectKey::Alpha:
                addAlphaData(recordElem, dynamic_cast<const CAlphaData*>(record));
                break;
            case EffectKey::SkewPerspective:
                addSkewPerspective(recordElem, dynamic_cast<const CSkewPerspective*>(record));
                break;
            case EffectKey::Frame:
                addPaintFrameData(recordElem, dynamic_cast<const CPaintFrameData*>(record));
                break;
            case EffectKey::Glow:
                addGlowData(recordElem, dynamic_cast<const CGlowData*>(record));
                break;
            case EffectKey::BlurSharp:
                addBlurSharpData(recordElem, dynamic_cast<const CBlurSharpData*>(record));
                break;
            // Takes the center, inner and outer outline. A new row in kRows needs its own case
            // above, or it ends up here, where a record that is not COutLineData writes nothing.
            default: addOutLineData(recordElem, dynamic_cast<const COutLineData*>(record)); break;
            }
        });
    }
}

// Like the other record writers below, it accepts a null record and then adds nothing.
// addObjectProperties relies on this when its cast fails.
void QUBArchiver::addShadowData(TiXmlElement* elem, const CShadowData* shadowData)
{
    if (!elem || !shadowData)
        return;
    addIntChildren(elem, *shadowData,
                   {{"Direction", ShadowDirection},
                    {"Depth", ShadowDepth},
                    {"Opacity", ShadowOpacity},
                    {"Softness", ShadowSoftness}});
    // The color is a filled child instead of a plain number, so it cannot join the integer list
    // and is read through the record's color getter.
    addFilledChild(elem, "ShadowColor", [&](TiXmlElement* color) {
        addColor(color, shadowData->getColorPropertyValue(ShadowColor));
    });
}

void QUBArchiver::addRotationData(TiXmlElement* elem, const CRotationData* rotationData)
{
    if (!elem || !rotationData)
        return;
    addIntChildren(elem, *rotationData, {{"RotationAngle", RotationAngle}});
}

void QUBArchiver::addColorData(TiXmlElement* elem, const CColorData* colorData)
{
    if (!elem || !colorData)
        return;
    // The names in the file give one end of each color pair: the value under ColorCyanRed is
    // written as Red, ColorMagentaGreen as Green and ColorYellowBlue as Blue. Renaming a child
    // changes the file format, while renaming an ID does not.
    addIntChildren(elem, *colorData,
                   {{"Red", ColorCyanRed},
                    {"Green", ColorMagentaGreen},
                    {"Blue", ColorYellowBlue},
                    {"Brightness", ColorBrightness},
                    {"Contrast", ColorContrast},
                    {"Gamma", ColorGamma},
                    {"Grayscale", ColorGreyscale}});
}

void QUBArchiver::addAlphaData(TiXmlElement* elem, const CAlphaData* alphaData)
{
    if (!elem || !alphaData)
        return;
    // The mask's path goes through storedPicturePath, so in template mode a file below the
    // application folder is stored relative to it. The record itself keeps its full path.
    addStringChild(elem, "FileName",
                   storedPicturePath(alphaData->getStringPropertyValue(AlphaMaskFile)));
    addIntChildren(elem, *alphaData,
                   {{"Opacity", Opacity}, {"Softness", AlphaSoftness}, {"Feather", AlphaFeather}});
}

// Reads the two deltas through the record's own getters, not through property IDs as its neighbors
// do.
void QUBArchiver::addSkewPerspective(TiXmlElement* elem, const CSkewPerspective* skewPerspective)
{
    if (!elem || !skewPerspective)
        return;
    addIntChild(elem, "DeltaX", skewPerspective->getDeltaX());
    addIntChild(elem, "DeltaY", skewPerspective->getDeltaY());
}

void QUBArchiver::addPaintFrameData(TiXmlElement* elem, const CPaintFrameData* paintFrameData)
{
    if (!elem || !paintFrameData)
        return;
    // Shortened in template mode by the same rule as the mask path in addAlphaData.
    addStringChild(elem, "FileName",
                   storedPicturePath(paintFrameData->getStringPropertyValue(FrameFile)));
    addIntChildren(elem, *paintFrameData, {{"Rotate", FrameRotation}});
}

void QUBArchiver::addGlowData(TiXmlElement* elem, const CGlowData* glowData)
{
    if (!elem || !glowData)
        return;
    // The inner group is written completely before the outer one. Each color stands ahead of its
    // numbers, which is why the integers are split over two addIntChildren calls and not gathered
    // in one.
    addFilledChild(elem, "InnerColor", [&](TiXmlElement* color) {
        addColor(color, glowData->getColorPropertyValue(InnerGlowColor));
    });
    addIntChildren(elem, *glowData,
                   {{"InnerOpacity", InnerGlowOpacity},
                    {"InnerSize", InnerGlowSize},
                    {"InnerSpread", InnerGlowSpread}});
    addFilledChild(elem, "OuterColor", [&](TiXmlElement* color) {
        addColor(color, glowData->getColorPropertyValue(OuterGlowColor));
    });
    addIntChildren(elem, *glowData,
                   {{"OuterOpacity", OuterGlowOpacity},
                    {"OuterSize", OuterGlowSize},
                    {"OuterSpread", OuterGlowSpread}});
}

// One writer for all three outline kinds. Width and opacity are asked for with the center IDs even
// when the record is an inner or outer outline.
void QUBArchiver::addOutLineData(TiXmlElement* elem, const COutLineData* outLineData)
{
    if (!elem || !outLineData)
        return;
    // The record answers its width and opacity for any outline's ID.
    addIntChildren(elem, *outLineData,
                   {{"Outline", CenterOutlineWidth}, {"Opacity", CenterOutlineOpacity}});
    addIntChild(elem, "Type", outLineData->getOutLineType());
    addIntChild(elem, "OutLnFillType", outLineData->m_enumFillType);
    // A record without a pattern passes null, and addPattern then adds nothing below
    // OutLnFillPattern.
    addFilledChild(elem, "OutLnFillPattern", [&](TiXmlElement* pattern) {
        addPattern(pattern, outLineData->getFillPattern().get());
    });
}

void QUBArchiver::addBlurSharpData(TiXmlElement* elem, const CBlurSharpData* blurSharpData)
{
    if (!elem || !blurSharpData)
        return;
    // The type is written as unsigned, the amount below as a signed integer. The getter returns a
    // signed value, so this cast would turn a negative type into a large positive number.
    addUnsignedChild(elem, "BlurType", unsigned(blurSharpData->getIntPropertyValue(BlurType)));
    addIntChildren(elem, *blurSharpData, {{"BlurSharp", BlurSharpAmount}});
}
