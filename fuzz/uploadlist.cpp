// Fuzz target: the order server's upload list ("UploadInfo.xml") as the upload reads it, for any
// reply the designer parses (kMaxListBytes): the entries read, put in page order for both name
// offsets, and each checked before a page is sent; and the upload's own reading (length, entries,
// order) for the pages it names. Beyond "no crash": the order holds every entry once and ascends
// by page number, it is the list's exchange procedure's order, a list is handled within the time
// budget whatever its length (parsing included), and an entry that passes the check names a bare
// declared file and an https address on the server.
#include "Bounds.h"

#include "QUBArchiving/XmlFile.h"
#include "ordering/upload/UploadList.h"

#include <QByteArray>
#include <QLoggingCategory>
#include <QUrl>

#include <tinyxml.h>

#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <utility>

namespace {

using jorvfuzz::requireProperty;
using ordering::UploadEntry;

QStringList names(const std::vector<UploadEntry>& entries)
{
    QStringList list;
    for (const UploadEntry& entry : entries)
        list << entry.FILENAME + u'\n' + entry.UPLID + u'\n' + entry.UPLURL;
    return list;
}

// The exchange procedure as written, on a short list only: every pair (i, j) is swapped when i's
// number is below j's.
std::vector<UploadEntry> exchangeOrder(std::vector<UploadEntry> entries, int skip)
{
    for (std::size_t i = 0; i < entries.size(); ++i)
        for (std::size_t j = 0; j < entries.size(); ++j)
            if (ordering::uploadPageNumber(entries[i].FILENAME, skip)
                < ordering::uploadPageNumber(entries[j].FILENAME, skip))
                std::swap(entries[i], entries[j]);
    return entries;
}

// The most files an order declares: its pages (an album has 60 at most) and its cover's, with room
// to spare. The longest list the designer parses is the one these files may need: it refuses a
// longer one unread (readUploadList), whatever its length up to the 16 MiB any reply may have.
constexpr qsizetype kMaxDeclaredFiles = 256;
const qsizetype kMaxListBytes = ordering::maxUploadListBytes(kMaxDeclaredFiles);

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > std::size_t(kMaxListBytes))
        return -1;
    // The reader notes each entry it passes over: millions of lines in a run.
    static const bool quiet
        = (QLoggingCategory::setFilterRules(QStringLiteral("jorv.ordering.info=false")), true);
    (void)quiet;
    const jorvfuzz::TimeBudget budget;
    TiXmlBase::SetCondenseWhiteSpace(false);
    TiXmlDocument document;
    const QByteArray text(reinterpret_cast<const char*>(data), qsizetype(size));
    if (archiving::xmlfile::parse(text, document) != archiving::xmlfile::Load::Loaded)
        return 0;
    const std::vector<UploadEntry> entries = ordering::readUploadInfo(document);

    // The upload's reading, declared every name of a list of an order's size (so that its count is
    // no reason to refuse it), a longer list's first names only: a list it takes holds what it
    // read.
    QStringList every;
    for (std::size_t i = 0; i < std::min<std::size_t>(entries.size(), kMaxDeclaredFiles); ++i)
        every << entries[i].FILENAME;
    const ordering::UploadListReply reading = ordering::readUploadList(
        text, every, QStringLiteral("127.0.0.1"), ordering::pageNumberOffset(9));
    requireProperty(!reading.refusal || reading.entries.empty(), "a refused list sends nothing");
    requireProperty(reading.entries.size() <= entries.size(), "a taken list holds what it read");

    for (const int skip : {ordering::pageNumberOffset(9), ordering::pageNumberOffset(7)}) {
        std::vector<UploadEntry> ordered = entries;
        ordering::orderUploadEntries(ordered, skip);
        QStringList before = names(entries);
        QStringList after = names(ordered);
        before.sort();
        after.sort();
        requireProperty(before == after, "the order holds every entry once");
        for (std::size_t i = 1; i < ordered.size(); ++i)
            requireProperty(ordering::uploadPageNumber(ordered[i - 1].FILENAME, skip)
                                <= ordering::uploadPageNumber(ordered[i].FILENAME, skip),
                            "the order ascends by page number");
        if (entries.size() <= 64)
            requireProperty(names(ordered) == names(exchangeOrder(entries, skip)),
                            "the order is the exchange procedure's");
    }

    // Declared: every second name of the list's first names, as many as an order declares, and one
    // name of the usual kind.
    QStringList declared{QStringLiteral("Page001.jrv")};
    for (std::size_t i = 0; i < entries.size() && declared.size() < kMaxDeclaredFiles; i += 2)
        declared << entries[i].FILENAME;
    const QString host = QStringLiteral("127.0.0.1");
    for (const UploadEntry& entry : entries) {
        if (ordering::refusedUploadEntry(entry, declared, host))
            continue;
        const QString& name = entry.FILENAME;
        requireProperty(declared.contains(name), "a page sent was declared");
        requireProperty(!name.contains(u'/') && !name.contains(u'\\') && name != u"."
                            && name != u"..",
                        "a page sent is a bare name");
        const QUrl url(entry.UPLURL, QUrl::StrictMode);
        requireProperty(url.scheme() == u"https" && url.host() == host,
                        "a page goes over https to the server only");
    }
    return 0;
}
