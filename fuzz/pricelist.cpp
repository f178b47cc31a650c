// Fuzz target: a price list as the order server or a stored file may hold it: the article of an
// album code, the transfer, the article check and the price computed from what was read.
#include "QUBArchiving/XmlFile.h"
#include "ordering/model/OrderPricing.h"
#include "ordering/model/OrderingModel.h"
#include "ordering/model/PriceListReader.h"

#include <QByteArray>

#include <tinyxml.h>

#include <cstddef>
#include <cstdint>

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    if (archiving::xmlfile::parse(text, document) != archiving::xmlfile::Load::Loaded)
        return 0;
    // The code of the first article's printfun, so that inputs can reach a matching article.
    QString code = QStringLiteral("A4_26");
    if (const TiXmlElement* list = ordering::pricelist::articleList(document)) {
        if (const TiXmlElement* article = list->FirstChildElement("article")) {
            const TiXmlElement* printfun = article->FirstChildElement("printfun");
            if (const char* type = printfun ? printfun->Attribute("type") : nullptr)
                code = QString::fromUtf8(type);
        }
    }
    ordering::OrderingModel model;
    model.mergePriceList(document, code);
    ordering::pricelist::hasArticleAndTransfer(document, code);
    ordering::OrderPricing pricing;
    for (int option = 0; option < 4; ++option)
        pricing.calculateAlbumPriceWithDiscount(model,
                                                {1 + option * 4, option / 2, option % 2, {}});
    return 0;
}
