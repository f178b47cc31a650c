// The page and template file: root, document, canvas and object list.
#include "QUBArchiving/QUBArchiver.h"

#include "QUBArchiving/IPageArchiveDocument.h"

#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintMultiLineText.h"
#include "pageobjects/CPaintPhoto.h"
#include "pageobjects/CPaintShape.h"
#include "pageobjects/CPaintText.h"

#include "platform/Fs.h"

#include <cstdio>
#include <cstdlib>
#include <memory>

// Builds the XML text of a page or template in memory and hands it to an atomic file write.
// pageText makes the root and its Document element, whose children are filled through nested
// callbacks that lead on to addCanvasData and addCanvasObjects. The canvas record and the object
// list are optional: their elements are left out when the document has none. isWrittenToPage
// settles which objects may reach the file, and the type tests in addCanvasObjects settle the
// element name. A failure to open, print or close the memory stream gives no text, and archivePage
// then answers false.
std::optional<QByteArray> QUBArchiver::pageText(IPageArchiveDocument* document)
{
    if (!document)
        return std::nullopt;
    auto root = std::make_unique<TiXmlElement>("PageOrTemplate");
    root->SetAttribute("xmlns:xsi", "http://www.w3.org/2001/XMLSchema-instance");
    root->SetAttribute("xsi:noNamespaceSchemaLocation", kSchemaLocation);
    addFilledChild(root.get(), "Document", [&](TiXmlElement* doc) {
        addIntChild(doc, "UNICODE", 1);
        addIntChild(doc, "DocVersion", document->docVersion());
        addFilledChild(doc, "PaperColor",
                       [&](TiXmlElement* e) { addColor(e, document->getPaperColor()); });
        addIntChild(doc, "CurrentPage", document->getCurrentPage());
        if (CCanvasData* canvas = document->getCanvasData())
            addFilledChild(doc, "CanvasData", [&](TiXmlElement* e) { addCanvasData(e, canvas); });
        if (const auto objects = document->getObjects())
            addFilledChild(doc, "Objects",
                           [&](TiXmlElement* e) { addCanvasObjects(e, &*objects); });
    });
    TiXmlDocument xml;
    xml.LinkEndChild(new TiXmlDeclaration("1.0", "utf-8", "")); // owned by the document once linked
    // The document owns the tree from here on; release() ends the unique_ptr's hold, since
    // otherwise both would delete the root.
    xml.LinkEndChild(root.release());
    // TinyXML's file printer, into memory: its layout of mixed content (a path node's kind
    // before its coordinates) is the one the reader expects, which TiXmlPrinter's is not.
    char* buffer = nullptr;
    std::size_t size = 0;
    std::FILE* stream = ::open_memstream(&buffer, &size);
    if (!stream)
        return std::nullopt;
    const bool printed = xml.SaveFile(stream);
    // open_memstream settles buffer and size when the stream is flushed or closed, so the close
    // comes before either is used. It runs after a failed print too, or the stream would leak.
    const bool closed = std::fclose(stream) == 0;
    // The stream's buffer is malloc memory and needs free. It is taken over ahead of the check
    // below, so the failure return releases it as well.
    const std::unique_ptr<char, decltype(&std::free)> owned(buffer, &std::free);
    if (!printed || !closed)
        return std::nullopt;
    // QByteArray copies the bytes before owned frees them.
    return QByteArray(buffer, qsizetype(size));
}

bool QUBArchiver::archivePage(const QString& path, IPageArchiveDocument* document)
{
    const std::optional<QByteArray> text = pageText(document);
    // Without text the write is not reached, so a failed build leaves a file already at path as it
    // was.
    return text && platform::Fs::writeFileAtomically(path, *text);
}

// False for a null object and for a text object whose string is empty; any other object is true.
// The cast of a null pointer gives null, so null needs no test before it.
bool QUBArchiver::isWrittenToPage(const CPaintObj* object)
{
    const auto* text = dynamic_cast<const CPaintText*>(object);
    return object && !(text && text->getTextString().isEmpty());
}

void QUBArchiver::addCanvasData(TiXmlElement* elem, CCanvasData* cnvsData)
{
    if (!elem || !cnvsData)
        return;
    addIntChild(elem, "UNICODE", 1);
    addIntChild(elem, "DocVersion", cnvsData->getCanvasDocVersion());
    addFilledChild(elem, "PageSetting", [&](TiXmlElement* e) {
        addIntChild(e, "DPI", cnvsData->getDPI());
        addIntChild(e, "Unit", cnvsData->getUnits());
        addIntChild(e, "Height", cnvsData->getHeight());
        addIntChild(e, "Width", cnvsData->getWidth());
        // The cast drops a fraction: a margin of 12.7 is stored as 12.
        addIntChild(e, "LeftMargin", int(cnvsData->getCanvasLeftMargin()));
        addIntChild(e, "TopMargin", int(cnvsData->getCanvasTopMargin()));
        addIntChild(e, "OutlineSize", cnvsData->getCanvasOutlineWidth());
        addStringChild(e, "PageDesc", cnvsData->getDescription());
        addFilledChild(e, "OutlineColor",
                       [&](TiXmlElement* c) { addColor(c, cnvsData->getCanvasOutlineColor()); });
        addStringChild(e, "AlbumCode", cnvsData->getAlbumCode());
    });
    addFilledChild(elem, "PaintShape",
                   [&](TiXmlElement* e) { addShape(e, cnvsData->getShapeObj()); });
    // The right shape is optional and its element is absent without one, whereas PaintShape is
    // written each time.
    if (CPaintShape* right = cnvsData->getShapeObjRight())
        addFilledChild(elem, "PaintShapeRight", [&](TiXmlElement* e) { addShape(e, right); });
}

void QUBArchiver::addCanvasObjects(TiXmlElement* elem, const std::vector<CPaintObj*>* objects)
{
    if (!elem || !objects)
        return;
    // Elements are written in list order, which the reader keeps by appending objects in file
    // order.
    for (CPaintObj* obj : *objects) {
        if (!isWrittenToPage(obj))
            continue;
        // The first cast that fits decides the element name; an object of none of these kinds is
        // passed over without an element.
        if (auto* text = dynamic_cast<CPaintText*>(obj)) {
            addFilledChild(elem, "PaintText", [&](TiXmlElement* e) { addText(e, text); });
        } else if (auto* photo = dynamic_cast<CPaintPhoto*>(obj)) {
            addFilledChild(elem, "PaintPhoto", [&](TiXmlElement* e) { addPhoto(e, photo); });
        } else if (auto* line = dynamic_cast<CPaintLine*>(obj)) {
            addFilledChild(elem, "PaintLine", [&](TiXmlElement* e) { addLine(e, line); });
        } else if (auto* shape = dynamic_cast<CPaintShape*>(obj)) {
            addFilledChild(elem, "PaintShape", [&](TiXmlElement* e) { addShape(e, shape); });
        } else if (auto* block = dynamic_cast<CPaintMultiLineText*>(obj)) {
            addFilledChild(elem, "PaintTextBlock",
                           [&](TiXmlElement* e) { addTextBlock(e, block); });
        }
    }
}
