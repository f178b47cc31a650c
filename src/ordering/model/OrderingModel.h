// The ordering model: the album's article and the transfer of the stored price list, and the
// stored ordering details (countries, currencies, payment methods, order sources, discount
// types), as the wizard's steps read them. Values are texts, lists and maps under the keys the
// order declaration and the payment step look up; a read merges its keys into what the model
// holds (a key it produces replaces the old value, every other key stays).
#pragma once

#include <QString>
#include <QVariantList>
#include <QVariantMap>

class CAlbumManager;
class TiXmlDocument;

namespace ordering {

// The album's code in the price list: the album format's code, "_" and the page count ("A4_26").
QString albumCode(const QString& formatCode, int noOfPages);
QString albumCode(const CAlbumManager& album);

class OrderingModel {
public:
    // readPriceListXMLFile: the stored "PriceList.xml" into the article (the first whose
    // printfun type is albumCode), the transfer and the base prices. False only when the file
    // cannot be loaded (missing, damaged, too large, nested too deep, or a root other than
    // "pricelist": another reply or page stored under the name): the alert
    // "Error" / "OOP_INSTALLATION_FILES_MISSING" / "OK" is shown and nothing changes.
    bool readPriceListXMLFile(const QString& albumCode);

    // readOrderingDetailXMLFile: the stored "OrderingDetails.xml" into the ordering details, the
    // currency and the largest quantity. False only when the file cannot be loaded (as above, the
    // root must be "orderingdetails"), with its alert; nothing changes then.
    bool readOrderingDetailXMLFile();

    // What the readers do with a loaded document (whatever its root).
    void mergePriceList(const TiXmlDocument& document, const QString& albumCode);
    void mergeOrderingDetails(const TiXmlDocument& document);

    // The country list of the ordering details ("COUNTRIES_ARRAY"), empty without one.
    QVariantList countries() const;

    // m_pDictPriceListXML: "ARTICLE", "SIZE", "ORDER_TXT_LINES", "PRINTFUN", "BASE_PRICES",
    // "DISCOUNT_PRICES".
    QVariantMap m_pDictPriceListXML;
    // m_pTransferPriceAttributeDict: "ID", "NAME", "MODEL", "PRICE_ARRAY",
    // "DISCOUNT_PRICE_ARRAY".
    QVariantMap m_pTransferPriceAttributeDict;
    // The article's base-price entries, replaced on every read of the price list.
    QVariantList m_pPriceListArray;
    // m_pOrderingDetailsXMLDict: "ORDERING_DETAIL_DATE", "MAX_ORDER_ITEMS", "CURRENCY_ARRAY",
    // "COUNTRIES_ARRAY", "PAYMENT_METHODS_ARRAY", "CREDIT_CARDS_ARRAY", "ONLINE_TRANSFER_ARRAY",
    // "ORDER_SOURCE_ARRAY", "PERMITED_PAYMETHODS_ARRAY", "DISCOUNT_TYPE_ARRAY".
    QVariantMap m_pOrderingDetailsXMLDict;
    // The id of the last currency of the ordering details.
    QString m_strCurrencySymbol;
    // The largest quantity the quantity stepper allows.
    int m_iMaxQty = 0;
};

// A key of an entry or record as text (the empty text when absent).
inline QString textOf(const QVariantMap& map, const QString& key)
{
    return map.value(key).toString();
}

} // namespace ordering
