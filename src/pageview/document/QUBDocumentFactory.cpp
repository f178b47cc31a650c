/*
 * Builds a page document that stands on its own: canvas record and path are set before the reader
 * fills its archive document, and the caller owns the result.
 */
#include "pageview/document/QUBDocumentFactory.h"

#include "pageview/document/QUBDocument.h"

#include "QUBArchiving/QUBUnarchiver.h"
#include "pageobjects/CCanvasData.h"

std::unique_ptr<IPageDocument> QUBDocumentFactory::openPageDocument(const QString& path)
{
    auto document = std::make_unique<QUBDocument>();
    document->setCanvasData(std::make_shared<CCanvasData>());
    document->setFileName(path);
    QUBUnarchiver reader;
    reader.unarchivePage(path.toUtf8().constData(), &document->archiveDocument());
    return document;
}
