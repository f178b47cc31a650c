// Reading, ordering and checking the upload list.
#include "ordering/upload/UploadList.h"

#include "ordering/model/ModelXml.h"
#include "ordering/transport/OrderReplyReader.h"
#include "ordering/transport/OrderingLog.h"
#include "ordering/transport/WebAddresses.h"
#include "ordering/upload/ExchangeOrder.h"

#include <QUrl>

#include <tinyxml.h>

#include <utility>

namespace ordering {

namespace {

// Turns the server's upload reply into the checked, ordered pages that the upload job sends.
// readUploadList leads: it limits the reply's size, parses it, reads the error code, collects the
// entries, checks each against the declared files and the controller's host, and sorts them last.
// A refusal or another error code leaves the entry list empty, so a caller looks at those two
// first. The functions share no state; everything passes through arguments and results.
std::optional<QString> optionalText(const TiXmlElement* element)
{
    if (!xml::hasText(element))
        return std::nullopt;
    return xml::text(element);
}

} // namespace

std::vector<UploadEntry> readUploadInfo(const TiXmlDocument& document)
{
    std::vector<UploadEntry> entries;
    // The first child named "content" of the document's first element, which must be an element.
    const TiXmlElement* root = document.RootElement();
    const TiXmlNode* contentNode = root ? root->FirstChild("content") : nullptr;
    const TiXmlElement* content = contentNode ? contentNode->ToElement() : nullptr;
    if (!content)
        return entries;
    for (const TiXmlElement* upload = xml::child(content, "upload"); upload;
         upload = xml::nextSibling(upload, "upload")) {
        // Each value is the first sibling of its name after the one before.
        const TiXmlElement* uplid = xml::child(upload, "uplid");
        const TiXmlElement* uplurl = xml::nextSibling(uplid, "uplurl");
        const TiXmlElement* filename = xml::nextSibling(uplurl, "filename");
        const TiXmlElement* submitted = xml::nextSibling(filename, "submitted_bytes");
        const TiXmlElement* total = xml::nextSibling(submitted, "total_bytes");
        // An uplid that is present but empty ends the whole list, keeping the entries read so far;
        // a missing one only passes over its own entry below.
        if (uplid && !xml::hasText(uplid)) {
            qCInfo(lcOrdering) << "No Upload Info present.";
            break;
        }
        if (!uplid || !xml::hasText(uplurl) || !xml::hasText(filename)) {
            qCInfo(lcOrdering) << "An upload entry without address or file name is passed over.";
            continue;
        }
        UploadEntry entry;
        entry.UPLID = xml::text(uplid);
        entry.UPLURL = web::removeAmpSignFromURL(xml::text(uplurl));
        entry.FILENAME = xml::text(filename);
        // The two sizes may be missing without costing the entry, unlike the three values before
        // them.
        entry.SUBMITTED_BYTES = optionalText(submitted);
        entry.TOTAL_BYTES = optionalText(total);
        entries.push_back(std::move(entry));
    }
    return entries;
}

std::optional<std::vector<UploadEntry>> readUploadInfo(const QString& reply)
{
    TiXmlDocument document;
    // No value means the reply did not parse; an empty vector means it parsed but listed no usable
    // page.
    if (!orderreply::parse(reply.toUtf8(), document))
        return std::nullopt;
    return readUploadInfo(document);
}

int pageNumberOffset(int activeLanguage)
{
    return activeLanguage == 7 ? 6 : 4;
}

// Reads the number that starts after skip characters and stops at the first non-digit:
// "Page12.pdf" with skip 4 leaves "12.pdf" and gives 12. Without digits there the result is 0.
int uploadPageNumber(const QString& fileName, int skip)
{
    // The number as a text's integer value reads it: leading blanks, a sign, then digits.
    const QString rest = fileName.mid(skip).trimmed();
    qsizetype end = 0;
    if (end < rest.size() && (rest[end] == u'-' || rest[end] == u'+'))
        ++end;
    const qsizetype digits = end;
    // isDigit also accepts digits of other scripts; the limit of 128 keeps to 0 to 9.
    while (end < rest.size() && rest[end].isDigit() && rest[end].unicode() < 128)
        ++end;
    if (end == digits)
        return 0;
    bool ok = false;
    const int number = rest.left(end).toInt(&ok);
    // A number too large for int, such as 99999999999, counts as 0.
    return ok ? number : 0;
}

void orderUploadEntries(std::vector<UploadEntry>& entries, int skip)
{
    std::vector<int> numbers;
    numbers.reserve(entries.size());
    for (const UploadEntry& entry : entries)
        numbers.push_back(uploadPageNumber(entry.FILENAME, skip));
    std::vector<UploadEntry> ordered;
    ordered.reserve(entries.size());
    // The numbers were all taken before this loop because it moves the entries out; exchangeOrder
    // must therefore name each place exactly once, or an entry would be lost or pushed after being
    // moved from.
    for (const std::size_t place : exchangeOrder(numbers))
        ordered.push_back(std::move(entries[place]));
    entries = std::move(ordered);
}

std::optional<QString> refusedUploadEntry(const UploadEntry& entry, const QStringList& declared,
                                          const QString& controllerHost)
{
    const QString& name = entry.FILENAME;
    // The job appends this name to the export folder to find the page file, so a separator or a
    // dot name could lead out of that folder.
    if (name.isEmpty() || name == u"." || name == u".." || name.contains(u'/')
        || name.contains(u'\\') || name.contains(QChar(0)))
        return QStringLiteral("the file name \"%1\" is not a bare name").arg(name);
    if (!declared.contains(name))
        return QStringLiteral("the file \"%1\" was not declared").arg(name);
    // Parsed strictly, as postPage does when it sends the page, so the address checked here is
    // read the same way there.
    const QUrl url(entry.UPLURL, QUrl::StrictMode);
    if (!url.isValid() || url.scheme() != u"https" || !url.userInfo().isEmpty())
        return QStringLiteral("the address of \"%1\" is not a secure address").arg(name);
    // Without a controller host nothing can match, so every entry is refused.
    if (controllerHost.isEmpty() || url.host().compare(controllerHost, Qt::CaseInsensitive) != 0)
        return QStringLiteral("the address of \"%1\" is not on the order server").arg(name);
    return std::nullopt;
}

qsizetype maxUploadListBytes(qsizetype pages)
{
    // An entry holds an id, an address, a name and two sizes: a few hundred bytes, never more
    // than this.
    constexpr qsizetype kHeadBytes = 16 * 1024;
    constexpr qsizetype kEntryBytes = 4 * 1024;
    // Three pages allow 16384 + 3 * 4096 = 28672 bytes; a negative count is taken as zero.
    return kHeadBytes + qMax<qsizetype>(pages, 0) * kEntryBytes;
}

UploadListReply readUploadList(const QByteArray& reply, const QStringList& declared,
                               const QString& controllerHost, int skip)
{
    UploadListReply list;
    // Measured on the raw bytes, before the parser builds a document from them. refusedName stays
    // empty, which makes the job show the alert for a list that is too long.
    if (reply.size() > maxUploadListBytes(declared.size())) {
        list.refusal = QStringLiteral("the list of %1 bytes is longer than %2 declared pages need")
                           .arg(reply.size())
                           .arg(declared.size());
        return list;
    }
    TiXmlDocument document;
    if (!orderreply::parse(reply, document))
        qCInfo(lcOrdering) << "The upload list is no well-formed document: no page is listed.";
    list.errorcode = orderreply::readXML(document, QStringLiteral("errorcode")).value_or(QString());
    list.errortext = orderreply::readXML(document, QStringLiteral("errortext")).value_or(QString());
    // Returned without a refusal: the job then reports the code and treats the list as not given.
    if (list.errorcode != u"0" && list.errorcode != u"53")
        return list;
    std::vector<UploadEntry> entries = readUploadInfo(document);
    if (qsizetype(entries.size()) > declared.size()) {
        list.refusal = QStringLiteral("the list names %1 pages, %2 were declared")
                           .arg(entries.size())
                           .arg(declared.size());
        return list;
    }
    // One bad entry refuses the whole list, so no page is sent from a list that is only partly
    // acceptable.
    for (const UploadEntry& entry : entries) {
        if (std::optional<QString> reason = refusedUploadEntry(entry, declared, controllerHost)) {
            list.refusal = std::move(reason);
            list.refusedName = entry.FILENAME;
            return list;
        }
    }
    orderUploadEntries(entries, skip);
    list.entries = std::move(entries);
    return list;
}

} // namespace ordering
