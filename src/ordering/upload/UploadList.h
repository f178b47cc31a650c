// The order server's upload list (the upload-control reply, kept as "UploadInfo.xml"): one entry
// per page file with its upload id, address and name, read in document order, put in page order,
// and checked before any page of it is sent.
#pragma once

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

// Puts the entries in ascending page order by the list's exchange procedure.
void orderUploadEntries(std::vector<UploadEntry>& entries, int skip);

// Why the entry must not be sent, or nothing when it may: its file name must be a bare name that
// the declaration named, its address https on the controller's host.
std::optional<QString> refusedUploadEntry(const UploadEntry& entry, const QStringList& declared,
                                          const QString& controllerHost);

} // namespace ordering
