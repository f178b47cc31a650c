// The ordering model's readers of the stored price list and ordering details.
#include "ordering/model/OrderingModel.h"

#include "QUBArchiving/CAlbumManager.h"
#include "ordering/model/BackupFiles.h"
#include "ordering/model/ModelLog.h"
#include "ordering/model/OrderingDetailsReader.h"
#include "ordering/model/PriceListReader.h"
#include "platform/Alert.h"

#include <tinyxml.h>

// Loads the stored price list and ordering details and merges them into the dictionaries that the
// price calculation and the wizard read. Each reader first checks that the file loads and has the
// expected root, and shows an alert and returns false otherwise, leaving the model as it was. The
// merge steps take a loaded document and do no file access of their own.
Q_LOGGING_CATEGORY(lcOrderingModel, "jorv.ordering.model")

namespace ordering {

namespace {

// Loads a stored reply whose root must be rootName: a file of another kind left under the name
// (an error page, the other reply) counts as damaged.
bool loadStored(const QString& name, const char* rootName, TiXmlDocument& document)
{
    QString reason;
    if (!backup::load(name, document, &reason)) {
        qCWarning(lcOrderingModel) << name << "not loaded:" << reason;
        return false;
    }
    const TiXmlElement* root = document.RootElement();
    if (!root || qstrcmp(root->Value(), rootName) != 0) {
        qCWarning(lcOrderingModel) << name << "holds no" << rootName;
        return false;
    }
    return true;
}

// Keys present in both are overwritten, and keys found only in the model survive. A value the new
// file leaves out therefore keeps its earlier state.
void mergeInto(QVariantMap& model, const QVariantMap& keys)
{
    for (auto it = keys.cbegin(); it != keys.cend(); ++it)
        model.insert(it.key(), it.value());
}

} // namespace

QString albumCode(const QString& formatCode, int noOfPages)
{
    // A format code "X" with 24 pages gives "X_24", the form in which articles are looked up.
    return formatCode + QLatin1Char('_') + QString::number(noOfPages);
}

QString albumCode(const CAlbumManager& album)
{
    return albumCode(album.getPageSettings().getAlbmCode(), album.getProjectSettings().noOfPages());
}

bool OrderingModel::readPriceListXMLFile(const QString& albumCode)
{
    TiXmlDocument document;
    if (!loadStored(QStringLiteral("PriceList.xml"), "pricelist", document)) {
        platform::Alert::error(QStringLiteral("OOP_INSTALLATION_FILES_MISSING")).run();
        return false;
    }
    mergePriceList(document, albumCode);
    return true;
}

void OrderingModel::mergePriceList(const TiXmlDocument& document, const QString& albumCode)
{
    // The first article of the album's code wins; later ones are not read.
    const TiXmlElement* list = pricelist::articleList(document);
    for (const TiXmlElement* article = list ? list->FirstChildElement("article") : nullptr; article;
         article = article->NextSiblingElement("article")) {
        const QVariantMap keys = pricelist::articleFor(*article, albumCode);
        // An empty map means the article belongs to another album code, so the search goes on.
        if (!keys.isEmpty()) {
            mergeInto(m_pDictPriceListXML, keys);
            break;
        }
    }
    // Taken from the merged dictionary, not from the article, so it must follow the loop.
    // OrderPricing searches this list for the unit price; a missing key yields an empty list.
    m_pPriceListArray = m_pDictPriceListXML.value(QStringLiteral("BASE_PRICES"))
                            .toMap()
                            .value(QStringLiteral("PRICE_ARRAY"))
                            .toList();

    // The transfer does not depend on the album code. Without one in the document, the entries
    // merged earlier stay.
    if (const TiXmlElement* transfer = pricelist::firstTransfer(document))
        mergeInto(m_pTransferPriceAttributeDict, pricelist::transferOf(*transfer));
}

bool OrderingModel::readOrderingDetailXMLFile()
{
    TiXmlDocument document;
    if (!loadStored(QStringLiteral("OrderingDetails.xml"), "orderingdetails", document)) {
        platform::Alert::error(
            QStringLiteral("can't Load OrderingDetails.xml file.\nPlease Close the File."))
            .run();
        return false;
    }
    mergeOrderingDetails(document);
    return true;
}

void OrderingModel::mergeOrderingDetails(const TiXmlDocument& document)
{
    const details::OrderingDetails read = details::read(document);
    mergeInto(m_pOrderingDetailsXMLDict, read.keys);
    // Currency and maximum quantity change only when the file gave them.
    if (read.currency)
        m_strCurrencySymbol = *read.currency;
    if (read.maxQty)
        m_iMaxQty = *read.maxQty;
}

QVariantList OrderingModel::countries() const
{
    // Gives an empty list as long as no countries have been read.
    return m_pOrderingDetailsXMLDict.value(QStringLiteral("COUNTRIES_ARRAY")).toList();
}

} // namespace ordering
