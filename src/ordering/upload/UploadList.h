// The order server's upload list (the upload-control reply, kept as "UploadInfo.xml"): one entry
// per page file with its upload id, address and name, read in document order, put in page order,
// and checked before any page of it is sent.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

#include <optional>
#include <vector>

class TiXmlDocument;

namespace ordering {

// One page of the list. A key the reply left without text is absent (empty here).
struct UploadEntry {
    QString UPLID;
    // With every "&amp" turned into "&".
    QString UPLURL;
    QString FILENAME;
    std::optional<QString> SUBMITTED_BYTES;
    std::optional<QString> TOTAL_BYTES;
};

// The entries of the list: the "upload" children of the document element's first child, which
// must be the element "content". An entry whose "uplid" has no text ends the reading (the entries
// before it stay); one that lacks "uplid", "uplurl" or "filename", or whose address or name has
// no text, is passed over.
std::vector<UploadEntry> readUploadInfo(const TiXmlDocument& document);
// The same for the reply's text, read in memory; nothing when it is not a well-formed document.
std::optional<std::vector<UploadEntry>> readUploadInfo(const QString& reply);

// The page number of a file name: the integer at the start of the name after its first `skip`
// characters (4, or 6 for the active language 7), 0 when there is none.
int uploadPageNumber(const QString& fileName, int skip);
// How many characters of a page file's name precede its number for the active language.
int pageNumberOffset(int activeLanguage);

// Puts the entries in ascending page order as the list's exchange procedure does (exchangeOrder).
void orderUploadEntries(std::vector<UploadEntry>& entries, int skip);

// Why the entry must not be sent, or nothing when it may: its file name must be a bare name that
// the declaration named, its address https on the controller's host.
std::optional<QString> refusedUploadEntry(const UploadEntry& entry, const QStringList& declared,
                                          const QString& controllerHost);

// The longest upload-control reply taken for a declared order of `pages` page files: a generous
// head and room for each page's entry. A longer one is refused unread.
qsizetype maxUploadListBytes(qsizetype pages);

// What the upload-control reply gives a declared order: the server's code and text, and the pages
// to send in sending order, or why none is sent.
struct UploadListReply {
    QString errorcode;
    QString errortext;
    std::vector<UploadEntry> entries;
    // Why the list is refused (longer than the declared pages can need, more entries than pages
    // declared, an entry that must not be sent), and the file name to show for it.
    std::optional<QString> refusal;
    QString refusedName;
};
// readUploadInfoXML: the reply checked before anything is ordered, so that its work stays bounded
// by the declared pages: first its length, then its entries (count and each entry), then their
// page order (`skip` as for uploadPageNumber). A reply that is no well-formed document gives no
// entries. Any thread.
UploadListReply readUploadList(const QByteArray& reply, const QStringList& declared,
                               const QString& controllerHost, int skip);

} // namespace ordering
