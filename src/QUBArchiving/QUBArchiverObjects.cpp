// Page object elements: base members, shapes and lines.
#include "QUBArchiving/QUBArchiver.h"

#include "effects/AppServices.h"

#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"
#include "pageobjects/CTextureFillPattern.h"

#include "platform/Fs.h"

// Writes page objects into the page file, with the members they share going into BaseObj through
// addObject and the members of each kind following it. Template mode, asked from the controller on
// each call and false when there is none, decides two things: picture paths below the application
// folder are shortened, and the mask and frame dates are left out. Saving also changes the
// objects, because the file dates read for the page are set on them as well, so the object
// pointers are not const.
bool QUBArchiver::isTemplateMode()
{
    const auto controller = AppServices::controller();
    return controller && controller->isTemplateMode();
}

// Returns the path unchanged outside template mode or when the application path is empty. With the
// application in /opt/app, /opt/app/frames/a.png becomes frames/a.png, while /home/a.png stays
// whole.
QString QUBArchiver::storedPicturePath(const QString& path)
{
    if (!isTemplateMode())
        return path;
    const QString programs = AppServices::getApplicationPath();
    if (programs.isEmpty())
        return path;
    // The closing slash makes the match end at a folder boundary. Without it, /opt/app would also
    // match /opt/app2/a.png.
    const QString prefix = programs.endsWith(QLatin1Char('/')) ? programs
                                                               : programs + QLatin1Char('/');
    // A path equal to the prefix leaves nothing below it, so it counts as outside and is returned
    // in full.
    const QString below = path.startsWith(prefix) ? path.mid(prefix.size()) : QString();
    // A path that climbs out again ("x/../..") is no path below the folder.
    const bool inside = !below.isEmpty()
        && !below.split(QLatin1Char('/')).contains(QStringLiteral(".."));
    return inside ? below : path;
}

std::optional<QDateTime> QUBArchiver::fileDate(const QString& path)
{
    // Dates are compared at whole seconds in UTC, following links on both sides, so the object
    // keeps exactly what the file holds.
    const auto time = platform::Fs::modificationTime(path, platform::LinkMode::Follow);
    // No time for the file means no date, and the callers turn that into an invalid QDateTime on
    // the object.
    if (!time)
        return std::nullopt;
    return QDateTime::fromSecsSinceEpoch(time->toSecsSinceEpoch(), Qt::UTC);
}

// Gives no date for a null pattern or one that is not a texture, because the cast yields null in
// both cases.
std::optional<QDateTime> QUBArchiver::textureFileDate(const IFillPattern* pattern)
{
    const auto* texture = dynamic_cast<const CTextureFillPattern*>(pattern);
    if (!texture)
        return std::nullopt;
    return fileDate(texture->getTextureFileName());
}

// Writes the members common to all page objects; addShape, addLine, addText and addTextBlock each
// call it for their BaseObj.
void QUBArchiver::addObject(TiXmlElement* elem, CPaintObj* obj)
{
    if (!elem || !obj)
        return;
    addFilledChild(elem, "Position", [&](TiXmlElement* e) { addRectangle(e, obj->getPosition()); });
    addFilledChild(elem, "BaseRect", [&](TiXmlElement* e) { addRectangle(e, obj->getBaseRect()); });
    addFilledChild(elem, "Lock", [&](TiXmlElement* e) { addBoolean(e, obj->m_bLock); });
    // The flips are integers in the object but flags in the file, so any value other than 0 is
    // stored as true.
    addFilledChild(elem, "FlipH", [&](TiXmlElement* e) { addBoolean(e, obj->m_iFlipH != 0); });
    addFilledChild(elem, "FlipV", [&](TiXmlElement* e) { addBoolean(e, obj->m_iFlipV != 0); });
    addIntChild(elem, "BmpHeightB4Rotation", obj->getBmpHtB4Rotation());
    addIntChild(elem, "BmpWidthB4Rotation", obj->getBmpWdB4Rotation());
    addFilledChild(elem, "FlipObjectFlag",
                   [&](TiXmlElement* e) { addBoolean(e, obj->getFlipObjectFlag()); });
    // The dates are read from the files now, not taken from the object, so the page and the object
    // agree after saving.
    if (!isTemplateMode()) {
        const auto& properties = obj->getObjectProperties();
        if (const auto alpha = properties.find(EffectKey::Alpha);
            alpha != properties.end() && alpha->second) {
            // The full path from the record is used here, not the shortened one from
            // storedPicturePath.
            const auto date = fileDate(
                alpha->second->getStringPropertyValue(EffectProperty::AlphaMaskFile));
            // With no date the object gets an invalid QDateTime, which replaces any earlier one,
            // while addDate receives the empty optional itself.
            obj->setAlphaModifiedTime(date.value_or(QDateTime()));
            addFilledChild(elem, "AlphaModifiedTime", [&](TiXmlElement* e) { addDate(e, date); });
        }
        if (const auto frame = properties.find(EffectKey::Frame);
            frame != properties.end() && frame->second) {
            const auto date = fileDate(
                frame->second->getStringPropertyValue(EffectProperty::FrameFile));
            obj->setFrameModifiedTime(date.value_or(QDateTime()));
            addFilledChild(elem, "FrameModifiedTime", [&](TiXmlElement* e) { addDate(e, date); });
        }
    }
    addFilledChild(elem, "ObjectProperties",
                   [&](TiXmlElement* e) { addObjectProperties(e, &obj->getObjectProperties()); });
    addFilledChild(elem, "Path", [&](TiXmlElement* e) { addPath(e, obj); });
}

// Writes the shape's fill type as a number and its pattern as a subtree; the number decides below
// whether a texture date follows.
void QUBArchiver::addShape(TiXmlElement* elem, CPaintShape* shape)
{
    if (!elem || !shape)
        return;
    addFilledChild(elem, "BaseObj", [&](TiXmlElement* e) { addObject(e, shape); });
    addFilledChild(elem, "Roundness", [&](TiXmlElement* e) { addPoint(e, shape->getRoundness()); });
    addIntChild(elem, "ShFillType", shape->getFillType());
    addIntChild(elem, "Transparency", shape->getTransparency());
    addIntChild(elem, "Shape", shape->getEnumShape());
    addFilledChild(elem, "ShFillPattern",
                   [&](TiXmlElement* e) { addPattern(e, shape->getFillPattern()); });
    // Depends on the fill type alone, so unlike the mask and frame dates this one is written in
    // template mode too. If the pattern is not a texture after all, the date is empty.
    if (shape->getFillType() == IFillPattern::kTexture) {
        const auto date = textureFileDate(shape->getFillPattern());
        shape->setTextureModifiedDate(date.value_or(QDateTime()));
        addFilledChild(elem, "ShTextureModDate", [&](TiXmlElement* e) { addDate(e, date); });
    }
}

// Size and opacity are read by property ID through the line. No texture date is written for a
// line, whatever its fill type.
void QUBArchiver::addLine(TiXmlElement* elem, CPaintLine* line)
{
    if (!elem || !line)
        return;
    addFilledChild(elem, "BaseObj", [&](TiXmlElement* e) { addObject(e, line); });
    addIntChild(elem, "LnFillType", line->getFillType());
    addIntChild(elem, "Size", line->getLineProperty(EffectProperty::LineSize));
    addIntChild(elem, "Opacity", line->getLineProperty(EffectProperty::LineOpacity));
    addFilledChild(elem, "LnFillPattern",
                   [&](TiXmlElement* e) { addPattern(e, line->getFillPattern()); });
    addFilledChild(elem, "Flip", [&](TiXmlElement* e) { addBoolean(e, line->getFlip()); });
}

void QUBArchiver::addText(TiXmlElement* elem, CPaintText* text)
{
    if (!elem || !text)
        return;
    addFilledChild(elem, "BaseObj", [&](TiXmlElement* e) { addObject(e, text); });
    addStringChild(elem, "Text", text->getTextString());
    addStringChild(elem, "FontName", text->getFontName());
    addFloatChild(elem, "FontSize", text->m_fFontSize);
    addStringChild(elem, "FontStyle", text->getFontStyle());
    addIntChild(elem, "FontAlignment", text->getFontAlignment());
    addIntChild(elem, "TxtFillType", text->getFillType());
    addFilledChild(elem, "TxtFillPattern",
                   [&](TiXmlElement* e) { addPattern(e, text->getFillPattern()); });
    // Follows the same steps as a textured shape: read the file's date, set it on the text, then
    // write it.
    if (text->getFillType() == IFillPattern::kTexture) {
        const auto date = textureFileDate(text->getFillPattern());
        text->setTextureModifiedDate(date.value_or(QDateTime()));
        addFilledChild(elem, "TxtTextureModDate", [&](TiXmlElement* e) { addDate(e, date); });
    }
}

// A text block has a single color where CPaintText has a fill pattern, so there is neither a fill
// type nor a texture date to write.
void QUBArchiver::addTextBlock(TiXmlElement* elem, CPaintMultiLineText* textBlock)
{
    if (!elem || !textBlock)
        return;
    addFilledChild(elem, "BaseObj", [&](TiXmlElement* e) { addObject(e, textBlock); });
    addStringChild(elem, "Text", textBlock->getTextString());
    addFloatChild(elem, "FontSize", textBlock->getFontSize());
    addStringChild(elem, "FontName", textBlock->getFontName());
    addStringChild(elem, "FontStyle", textBlock->getFontStyle());
    addIntChild(elem, "TextAlignment", textBlock->getTextAlignment());
    addFilledChild(elem, "TextColor",
                   [&](TiXmlElement* e) { addColor(e, textBlock->getTextColor()); });
}
