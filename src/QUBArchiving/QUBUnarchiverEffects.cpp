// Effect-record elements of the page file ("ObjectProperties").
#include "QUBArchiving/QUBUnarchiver.h"

#include "QUBArchiving/XmlText.h"

#include "pageobjects/CColorData.h"
#include "pageobjects/CFillPattern.h"
#include "pageobjects/CPaintObj.h"

#include <tinyxml.h>

#include <vector>

using namespace archiving::xmltext;
using namespace EffectProperty;

namespace {

// Turns the effect elements of a page object into effect records and installs them on the object.
// setPropertiesForObj first empties both places where an object keeps its effects, the typed slots
// and the keyed dictionary, then has each known child element read by its own reader and puts the
// resulting record in both. The readers share small helpers that set a property only where the
// file holds a value, so a new record keeps its constructed value for whatever is absent. Integer
// children are driven by tables that pair an element name with a property ID.
struct IntField {
    const char* name;
    unsigned id;
};

// Sets each child that is present with text through the record's integer setter.
void readIntChildren(CEffectRecord& record, const TiXmlElement* elem,
                     std::initializer_list<IntField> children)
{
    // The test is whether childInt found a value, not what the value is: a child holding 0 is
    // stored like any other number, and an absent one leaves the property alone.
    for (const IntField& c : children)
        if (const auto value = childInt(elem, c.name))
            record.setProperty(c.id, *value);
}

// A colour child through the record's colour setter.
void readColorChild(CEffectRecord& record, const TiXmlElement* elem, const char* name, unsigned id)
{
    if (const TiXmlElement* color = child(elem, name))
        record.setProperty(id, QUBUnarchiver::getColorFromElement(color));
}

// A file name child: located, then stored (an empty name unchanged).
void readFileChild(CEffectRecord& record, const TiXmlElement* elem, unsigned id,
                   unsigned locatorKind)
{
    const auto name = childString(elem, "FileName");
    // An empty FileName counts as an absent one: setProperty is not called and the record keeps
    // what it was built with.
    if (name && !name->isEmpty())
        record.setProperty(id, QUBUnarchiver::locateFile(*name, locatorKind));
}

} // namespace

// Expects the ShadowData element itself, which setPropertiesForObj looks up. The result is never
// null: an element without children gives a record as newly built, and that record is still
// installed.
std::shared_ptr<CShadowData> QUBUnarchiver::getShadowDataFromElem(const TiXmlElement* elem)
{
    auto record = std::make_shared<CShadowData>();
    readIntChildren(*record, elem,
                    {{"Direction", ShadowDirection},
                     {"Depth", ShadowDepth},
                     {"Opacity", ShadowOpacity},
                     {"Softness", ShadowSoftness}});
    readColorChild(*record, elem, "ShadowColor", ShadowColor);
    return record;
}

std::shared_ptr<CRotationData> QUBUnarchiver::getRotationDataFromElem(const TiXmlElement* elem)
{
    auto record = std::make_shared<CRotationData>();
    readIntChildren(*record, elem, {{"RotationAngle", RotationAngle}});
    return record;
}

std::shared_ptr<CColorData> QUBUnarchiver::getColorDataFromElem(const TiXmlElement* elem)
{
    auto record = std::make_shared<CColorData>();
    // The element names do not match the IDs one to one: Red sets ColorCyanRed, Green sets
    // ColorMagentaGreen and Blue sets ColorYellowBlue.
    readIntChildren(*record, elem,
                    {{"Red", ColorCyanRed},
                     {"Green", ColorMagentaGreen},
                     {"Blue", ColorYellowBlue},
                     {"Brightness", ColorBrightness},
                     {"Contrast", ColorContrast},
                     {"Gamma", ColorGamma},
                     {"Grayscale", ColorGreyscale}});
    return record;
}

std::shared_ptr<CAlphaData> QUBUnarchiver::getAlphaDataFromElem(const TiXmlElement* elem)
{
    auto record = std::make_shared<CAlphaData>();
    // The last argument is the kind that locateFile passes on to the image file search: 4 for an
    // alpha mask here, 5 for a frame and 1 for a fill texture.
    readFileChild(*record, elem, AlphaMaskFile, 4);
    readIntChildren(*record, elem,
                    {{"Opacity", Opacity}, {"Softness", AlphaSoftness}, {"Feather", AlphaFeather}});
    return record;
}

std::shared_ptr<CSkewPerspective> QUBUnarchiver::getSkewPerspectiveFromElem(
    const TiXmlElement* elem)
{
    auto record = std::make_shared<CSkewPerspective>();
    // The deltas have setters of their own instead of property IDs, so the table helper does not
    // fit. Each is read by itself: with DeltaX alone, DeltaY stays as constructed.
    if (const auto x = childInt(elem, "DeltaX"))
        record->setDeltaX(*x);
    if (const auto y = childInt(elem, "DeltaY"))
        record->setDeltaY(*y);
    return record;
}

std::shared_ptr<CPaintFrameData> QUBUnarchiver::getPaintFrameDataFromElem(const TiXmlElement* elem)
{
    auto record = std::make_shared<CPaintFrameData>();
    readFileChild(*record, elem, FrameFile, 5);
    readIntChildren(*record, elem, {{"Rotate", FrameRotation}});
    return record;
}

std::shared_ptr<CGlowData> QUBUnarchiver::getGlowDataFromElem(const TiXmlElement* elem)
{
    // Inner and outer glow live in one record, and so share one slot and one key. An element with
    // only the Inner children leaves the outer half as constructed.
    auto record = std::make_shared<CGlowData>();
    readColorChild(*record, elem, "InnerColor", InnerGlowColor);
    readIntChildren(*record, elem,
                    {{"InnerOpacity", InnerGlowOpacity},
                     {"InnerSize", InnerGlowSize},
                     {"InnerSpread", InnerGlowSpread}});
    readColorChild(*record, elem, "OuterColor", OuterGlowColor);
    readIntChildren(*record, elem,
                    {{"OuterOpacity", OuterGlowOpacity},
                     {"OuterSize", OuterGlowSize},
                     {"OuterSpread", OuterGlowSpread}});
    return record;
}

std::shared_ptr<COutLineData> QUBUnarchiver::getOutLineDataFromElem(const TiXmlElement* elem)
{
    auto record = std::make_shared<COutLineData>();
    // The record takes its width and opacity under any outline's ID.
    readIntChildren(*record, elem,
                    {{"Outline", CenterOutlineWidth}, {"Opacity", CenterOutlineOpacity}});
    // setPropertiesForObj picks the slot and the key from getOutLineType, so this value decides
    // where the record ends up, not the position of the element in the file.
    if (const auto type = childInt(elem, "Type"))
        record->setOutLineType(*type);
    if (const auto fillType = childInt(elem, "OutLnFillType"))
        record->m_enumFillType = *fillType;
    if (const TiXmlElement* pattern = child(elem, "OutLnFillPattern"))
        record->setFillPattern(getFillPatternFromElem(pattern));
    return record;
}

std::shared_ptr<CBlurSharpData> QUBUnarchiver::getBlurSharpDataFromElem(const TiXmlElement* elem)
{
    auto record = std::make_shared<CBlurSharpData>();
    readIntChildren(*record, elem, {{"BlurType", BlurType}, {"BlurSharp", BlurSharpAmount}});
    return record;
}

// Replaces the effects of the object with those found under elem. With a null argument it returns
// before anything is cleared, so the old effects stay.
void QUBUnarchiver::setPropertiesForObj(CPaintObj* obj, const TiXmlElement* elem)
{
    if (!obj || !elem)
        return;
    // Reading replaces every record: the slots are cleared with the dictionary so that the two
    // never disagree.
    std::vector<int> keys;
    // The keys are copied out first because enterObjectProperty works on the dictionary being
    // walked, and adding or removing entries during the walk could invalidate its iterators.
    for (const auto& entry : obj->getObjectProperties())
        keys.push_back(entry.first);
    for (const int key : keys)
        obj->enterObjectProperty(key, nullptr);
    // This list has to name every slot that install can fill below. A slot left out would keep its
    // old record whenever the file has no element for it, while its key is already cleared.
    obj->setShadowData(nullptr);
    obj->setRotationData(nullptr);
    obj->setColorData(nullptr);
    obj->setAlphaData(nullptr);
    obj->setSkewPerspective(nullptr);
    obj->setPaintFrameData(nullptr);
    obj->setGlowData(nullptr);
    obj->setCenterOutLineData(nullptr);
    obj->setInnerOutLineData(nullptr);
    obj->setOuterOutLineData(nullptr);
    obj->setBlurSharpData(nullptr);

    // The record into its slot and under its key.
    const auto install = [obj](int key, auto record, auto setter) {
        (obj->*setter)(record);
        // The setter has to run before this line, since the move leaves record empty. Both calls
        // are given a pointer to one and the same record, not to two equal ones.
        obj->enterObjectProperty(key, std::move(record));
    };
    if (const TiXmlElement* e = child(elem, "ShadowData"))
        install(EffectKey::Shadow, getShadowDataFromElem(e), &CPaintObj::setShadowData);
    if (const TiXmlElement* e = child(elem, "RotationData")) {
        install(EffectKey::Rotation, getRotationDataFromElem(e), &CPaintObj::setRotationData);
        // The flag follows the presence of the element, not the angle: a RotationAngle of 0, or
        // none at all, still sets it.
        obj->m_bRotation = true;
    }
    if (const TiXmlElement* e = child(elem, "ColorData"))
        install(EffectKey::ColorBalance, getColorDataFromElem(e), &CPaintObj::setColorData);
    if (const TiXmlElement* e = child(elem, "AlphaData"))
        install(EffectKey::Alpha, getAlphaDataFromElem(e), &CPaintObj::setAlphaData);
    if (const TiXmlElement* e = child(elem, "SkewPerspective"))
        install(EffectKey::SkewPerspective, getSkewPerspectiveFromElem(e),
                &CPaintObj::setSkewPerspective);
    if (const TiXmlElement* e = child(elem, "FrameData"))
        install(EffectKey::Frame, getPaintFrameDataFromElem(e), &CPaintObj::setPaintFrameData);
    if (const TiXmlElement* e = child(elem, "GlowData"))
        install(EffectKey::Glow, getGlowDataFromElem(e), &CPaintObj::setGlowData);

    const TiXmlElement* outline = child(elem, "OutlineData");
    // No more than the first three OutlineData elements are looked at, and a dropped one uses up a
    // turn: if the first of four has no usable type, the fourth is not read. If two share a type,
    // the later one is installed over the earlier.
    for (int i = 0; i < 3 && outline; ++i, outline = nextSibling(outline, "OutlineData")) {
        auto record = getOutLineDataFromElem(outline);
        switch (record->getOutLineType()) {
        case COutLineData::kCenterOutline:
            install(EffectKey::CenterOutline, record, &CPaintObj::setCenterOutLineData);
            break;
        case COutLineData::kInnerOutline:
            install(EffectKey::InnerOutline, record, &CPaintObj::setInnerOutLineData);
            break;
        case COutLineData::kOuterOutline:
            install(EffectKey::OuterOutline, record, &CPaintObj::setOuterOutLineData);
            break;
        default: break; // no type, or another one: dropped
        }
    }

    if (const TiXmlElement* e = child(elem, "BlurSharpData"))
        install(EffectKey::BlurSharp, getBlurSharpDataFromElem(e), &CPaintObj::setBlurSharpData);
}
