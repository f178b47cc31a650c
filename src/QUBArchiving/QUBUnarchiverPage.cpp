// The page and template file: root, document, canvas and object list.
#include "QUBArchiving/QUBUnarchiver.h"

#include "QUBArchiving/IPageArchiveDocument.h"
#include "QUBArchiving/QUBArchiver.h"
#include "QUBArchiving/XmlFile.h"
#include "QUBArchiving/XmlText.h"

#include "effects/AppServices.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include "platform/Fs.h"

#include <tinyxml.h>

using namespace archiving::xmltext;

bool QUBUnarchiver::unarchivePage(const char* path, IPageArchiveDocument* document)
{
    initXmlLibrary();
    if (!path || !document)
        return false;
    // Never a pipe or a device: reading one could block or never end.
    if (!platform::Fs::isRegularFile(QString::fromUtf8(path)))
        return false;
    // The whole file is parsed before the document changes. The trailer after the root element
    // starts with a byte that is no markup followed by zero bytes, where the parse stops.
    TiXmlDocument xml;
    if (archiving::xmlfile::load(QString::fromUtf8(path), xml) != archiving::xmlfile::Load::Loaded)
        return false;
    const TiXmlElement* docElem = child(xml.FirstChildElement(), "Document");
    if (!docElem)
        return false;
    if (const auto version = childInt(docElem, "DocVersion"))
        document->setDocVersion(*version);
    if (const TiXmlElement* e = child(docElem, "PaperColor"))
        document->setPaperColor(getColorFromElement(e));
    if (const auto page = childInt(docElem, "CurrentPage"))
        document->setCurrentPage(*page);
    if (const TiXmlElement* e = child(docElem, "CanvasData"))
        loadCanvasDataTo(document, e);
    if (const TiXmlElement* e = child(docElem, "Objects"))
        loadObjectsTo(document, e);
    return true;
}

void QUBUnarchiver::loadCanvasDataTo(IPageArchiveDocument* document, const TiXmlElement* elem)
{
    CCanvasData* canvas = document ? document->getCanvasData() : nullptr;
    if (!canvas || !elem)
        return;
    const bool templateFlagOn = QUBArchiver::isTemplateMode();
    if (const auto version = childInt(elem, "DocVersion"))
        canvas->setCanvasDocVersion(*version);
    if (const TiXmlElement* e = child(elem, "PaintShape"))
        canvas->setShapeObj(getShapeObjectFromElem(e, true));
    // The page settings give the background its outline again, which drops the outline path the
    // file holds; traced from the background's picture, it stays while the background keeps its
    // place.
    CPaintShape* background = canvas->getShapeObj();
    const std::optional<platform::BezierPath> outline = background ? background->getPath()
                                                                   : std::nullopt;
    const platform::Rect place = background ? background->getPosition() : platform::Rect();
    const TiXmlElement* settings = child(elem, "PageSetting");
    if (settings)
        loadPageSettingsTo(*canvas, settings, templateFlagOn);
    background = canvas->getShapeObj();
    if (outline && background && !background->getPath() && background->getPosition() == place)
        background->setPath(*outline);
    // The right page's background takes the right half of the page: known only once the page
    // settings are read.
    if (const TiXmlElement* e = child(elem, "PaintShapeRight"))
        canvas->setShapeObjRight(getShapeObjectFromElem(e, true));
}

void QUBUnarchiver::loadPageSettingsTo(CCanvasData& canvas, const TiXmlElement* settings,
                                       bool templateFlagOn)
{
    if (const auto value = childInt(settings, "DPI"))
        canvas.setDPI(*value);
    if (const auto value = childInt(settings, "Unit"))
        canvas.setCanvasUnit(*value);
    if (const auto value = childInt(settings, "Height"))
        canvas.setHeight(*value);
    if (const auto value = childInt(settings, "Width"))
        canvas.setWidth(*value);
    if (const auto value = childInt(settings, "LeftMargin"))
        canvas.setCanvasLeftMargin(*value);
    if (const auto value = childInt(settings, "TopMargin"))
        canvas.setCanvasTopMargin(*value);
    if (const auto value = childInt(settings, "OutlineSize"))
        canvas.setCanvasOutlineWidth(*value);
    if (const auto value = childText(settings, "PageDesc"))
        canvas.setDescription(*value);
    if (const auto value = childText(settings, "AlbumCode"))
        canvas.setAlbumCode(*value);
    if (const TiXmlElement* e = child(settings, "OutlineColor"))
        canvas.setCanvasOutlineColor(getColorFromElement(e));
    // A page taken from a template or another album carries the open album's page outline.
    const auto controller = AppServices::controller();
    if (templateFlagOn && controller && controller->albumData()) {
        const IAlbumManager* album = controller->albumData();
        canvas.setCanvasOutlineWidth(album->getAlbumOutlineWidth());
        canvas.setCanvasOutlineColor(album->getAlbumOutlineColor());
    }
}

void QUBUnarchiver::loadObjectsTo(IPageArchiveDocument* document, const TiXmlElement* elem)
{
    if (!document || !elem)
        return;
    for (const TiXmlElement* e = elem->FirstChildElement(); e; e = e->NextSiblingElement()) {
        const QString name = QString::fromUtf8(e->Value());
        const auto is = [&name](const char* kind) {
            return name.compare(QLatin1String(kind), Qt::CaseInsensitive) == 0;
        };
        std::unique_ptr<CPaintObj> object;
        if (is("PaintText"))
            object = getTextObjectFromElem(e);
        else if (is("PaintPhoto"))
            object = getPhotoObjectFromElem(e);
        else if (is("PaintLine"))
            object = getLineObjectFromElem(e);
        else if (is("PaintShape"))
            object = getShapeObjectFromElem(e, false);
        else if (is("PaintTextBlock"))
            object = getTextBlockObjectFromElem(e);
        if (object)
            document->Add(std::move(object), false);
    }
}
