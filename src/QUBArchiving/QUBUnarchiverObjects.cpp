// Page object elements: base members, shapes and lines.
#include "QUBArchiving/QUBUnarchiver.h"

#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/XmlText.h"

#include "effects/services/CCommonInterface.h"

#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include <tinyxml.h>

using namespace archiving::xmltext;

// Rebuilds shapes, lines, texts and text blocks from their page file elements. Each reader creates
// a new object, has setBaseMembersForObj apply the BaseObj child (position, flips, effects, path
// and the like), then applies the children of its own kind and hands ownership to the caller.
// Children that are absent leave the object's starting values alone, and a null BaseObj leaves all
// base members so. The order matters for shapes: the path arrives with the base members and has to
// be carried past notifyOutline.
void QUBUnarchiver::setBaseMembersForObj(CPaintObj* obj, const TiXmlElement* elem)
{
    if (!obj || !elem)
        return;
    if (const TiXmlElement* e = child(elem, "Position"))
        obj->setPosition(getRectFromElem(e));
    if (const TiXmlElement* e = child(elem, "BaseRect"))
        obj->setBaseRect(getRectFromElem(e));
    // In template mode an object with a Lock element is locked whatever the element says. Without
    // that element the field is not touched, even in template mode.
    if (const TiXmlElement* e = child(elem, "Lock"))
        obj->m_bLock = QUBArchiver::isTemplateMode() || getBoolFromElement(e);
    if (const TiXmlElement* e = child(elem, "FlipH"))
        obj->m_iFlipH = getBoolFromElement(e) ? 1 : 0;
    if (const TiXmlElement* e = child(elem, "FlipV"))
        obj->m_iFlipV = getBoolFromElement(e) ? 1 : 0;
    if (const auto height = childInt(elem, "BmpHeightB4Rotation"))
        obj->setBmpHtB4Rotation(*height);
    if (const auto width = childInt(elem, "BmpWidthB4Rotation"))
        obj->setBmpWdB4Rotation(*width);
    if (const TiXmlElement* e = child(elem, "FlipObjectFlag"))
        obj->setFlipObjectFlag(getBoolFromElement(e));
    // A missing element and an empty one differ: without ObjectProperties the object keeps its
    // effects, while an empty element makes setPropertiesForObj clear them.
    if (const TiXmlElement* e = child(elem, "ObjectProperties"))
        setPropertiesForObj(obj, e);
    // A date that is present but cannot be read sets a null QDateTime; only an absent element
    // leaves the time as it was. FrameModifiedTime works the same way.
    if (const TiXmlElement* e = child(elem, "AlphaModifiedTime"))
        obj->setAlphaModifiedTime(getDateFromElem(e).value_or(QDateTime()));
    if (const TiXmlElement* e = child(elem, "FrameModifiedTime"))
        obj->setFrameModifiedTime(getDateFromElem(e).value_or(QDateTime()));
    if (const TiXmlElement* e = child(elem, "Path"))
        obj->setPath(getPath(e));
}

// The flag goes to the constructor: the canvas reader passes true for the page backgrounds, the
// object list passes false. The rectangle starts as a default one, and the real place comes from
// BaseObj.
std::unique_ptr<CPaintShape> QUBUnarchiver::getShapeObjectFromElem(const TiXmlElement* elem,
                                                                   bool isForCanvas)
{
    auto shape = std::make_unique<CPaintShape>(platform::Rect{}, isForCanvas);
    setBaseMembersForObj(shape.get(), child(elem, "BaseObj"));
    if (const TiXmlElement* e = child(elem, "Roundness"))
        shape->setRoundness(getPointFromElement(e));
    if (const auto fillType = childInt(elem, "ShFillType"))
        shape->setFillType(*fillType);
    if (const auto transparency = childInt(elem, "Transparency"))
        shape->setTransparency(*transparency);
    if (const auto kind = childInt(elem, "Shape"))
        shape->setEnumShape(*kind);
    if (const TiXmlElement* e = child(elem, "ShFillPattern"))
        shape->setFillPattern(getFillPatternFromElem(e));
    // The shape is asked for its fill type, so this has to follow the reading of ShFillType. If
    // that child is missing, the type the shape already has decides. For other fill types a
    // ShTextureModDate in the file is ignored.
    if (shape->getFillType() == IFillPattern::kTexture) {
        if (const TiXmlElement* e = child(elem, "ShTextureModDate"))
            shape->setTextureModifiedDate(getDateFromElem(e).value_or(QDateTime()));
    }
    // Its outlines and glow are drawn anew, around the outline the file holds: it was traced from
    // this shape's picture, and a page saved again before it is drawn keeps it.
    const std::optional<platform::BezierPath> outline = shape->getPath();
    shape->notifyOutline();
    // The path was copied by value before the call above, so it can be put back here. A shape read
    // without a path stays as notifyOutline leaves it.
    if (outline)
        shape->setPath(*outline);
    shape->m_bValueChanged = true;
    return shape;
}

std::unique_ptr<CPaintLine> QUBUnarchiver::getLineObjectFromElem(const TiXmlElement* elem)
{
    auto line = std::make_unique<CPaintLine>();
    setBaseMembersForObj(line.get(), child(elem, "BaseObj"));
    if (const auto fillType = childInt(elem, "LnFillType"))
        line->setFillType(*fillType);
    // Size and Opacity are both integers for the same setter and are told apart by the ID alone.
    if (const auto size = childInt(elem, "Size"))
        line->setLineProperty(EffectProperty::LineSize, *size);
    if (const auto opacity = childInt(elem, "Opacity"))
        line->setLineProperty(EffectProperty::LineOpacity, *opacity);
    if (const TiXmlElement* e = child(elem, "LnFillPattern"))
        line->setFillPattern(getFillPatternFromElem(e));
    // This flip belongs to the line itself and is separate from FlipH and FlipV, which the base
    // members have already set.
    if (const TiXmlElement* e = child(elem, "Flip"))
        line->setFlip(getBoolFromElement(e));
    return line;
}

std::unique_ptr<CPaintText> QUBUnarchiver::getTextObjectFromElem(const TiXmlElement* elem)
{
    auto text = std::make_unique<CPaintText>();
    setBaseMembersForObj(text.get(), child(elem, "BaseObj"));
    // An element without text keeps the new object's value (an empty text, the default font).
    if (const auto value = childText(elem, "Text"))
        text->setTextString(*value);
    if (const auto value = childText(elem, "FontName"))
        text->setFontName(*value);
    if (const auto size = childFloat(elem, "FontSize"))
        text->m_fFontSize = float(*size);
    if (const auto value = childText(elem, "FontStyle"))
        text->setFontStyle(*value);
    if (const auto alignment = childInt(elem, "FontAlignment"))
        text->setFontAlignment(*alignment);
    if (const auto fillType = childInt(elem, "TxtFillType"))
        text->m_enumFillType = *fillType;
    if (const TiXmlElement* e = child(elem, "TxtFillPattern"))
        text->setFillPattern(getFillPatternFromElem(e));
    // Has to come after TxtFillType has been applied: the date is read only if the text now has a
    // texture fill.
    if (text->m_enumFillType == IFillPattern::kTexture) {
        if (const TiXmlElement* e = child(elem, "TxtTextureModDate"))
            text->setTextureModifiedDate(getDateFromElem(e).value_or(QDateTime()));
    }
    return text;
}

// A text block takes a single TextColor where CPaintText takes a fill type and pattern, and its
// alignment element is TextAlignment, not FontAlignment. The other text children have the same
// names in both.
std::unique_ptr<CPaintMultiLineText> QUBUnarchiver::getTextBlockObjectFromElem(
    const TiXmlElement* elem)
{
    auto block = std::make_unique<CPaintMultiLineText>();
    setBaseMembersForObj(block.get(), child(elem, "BaseObj"));
    if (const auto value = childText(elem, "Text"))
        block->setTextString(*value);
    if (const auto size = childFloat(elem, "FontSize"))
        block->setFontSize(float(*size));
    if (const auto value = childText(elem, "FontName"))
        block->setFontName(*value);
    if (const auto value = childText(elem, "FontStyle"))
        block->setFontStyle(*value);
    if (const auto alignment = childInt(elem, "TextAlignment"))
        block->setTextAllignment(*alignment);
    if (const TiXmlElement* e = child(elem, "TextColor"))
        block->setTextColor(getColorFromElement(e));
    return block;
}

// All three pointers are dereferenced for the call, so a null in any of them means no call at all,
// and dest and remainder keep what they held. The box is const and serves as input only.
void QUBUnarchiver::persistRatio(const platform::Size* box, platform::Size* dest,
                                 platform::Point* remainder)
{
    if (!box || !dest || !remainder)
        return;
    g_CommonInterface.PersistRatio(*box, *dest, *remainder);
}
