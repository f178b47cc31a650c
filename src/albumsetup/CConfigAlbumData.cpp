// Reading the album configuration file.
#include "albumsetup/CConfigAlbumData.h"

#include "albumsetup/AlbumSetupLog.h"
#include "albumsetup/ConfigText.h"
#include "albumsetup/NewAlbumChoices.h"

#include "platform/Fs.h"
#include "platform/Places.h"
#include "platform/Strings.h"

#include <QDir>

#include <algorithm>
#include <span>

namespace {

// Walks the lines by the layout's positions; every read is bounded by the lines there are.
class LayoutReader {
public:
    explicit LayoutReader(QStringList lines)
        : m_lines(std::move(lines))
    {
    }

    // The line at the one-based position, or nothing past the end.
    std::optional<QString> line(qint64 position) const
    {
        // Zero and negative positions are refused along with those past the end, so callers can
        // pass computed positions unchecked.
        if (position < 1 || position > m_lines.size())
            return std::nullopt;
        return m_lines.at(qsizetype(position - 1));
    }

    // Reads up to count records of keys.size() values from first on, each stride lines apart,
    // into records. Answers false when the file ended inside one: the complete ones are kept.
    bool records(qint64 first, int count, qint64 stride, std::span<const char* const> keys,
                 QList<ConfigRecord>& records, const char* what) const
    {
        for (int i = 0; i < count; ++i) {
            const qint64 start = first + stride * i;
            if (start + qint64(keys.size()) - 1 > m_lines.size()) {
                qCWarning(lcAlbumSetup).nospace()
                    << "The album configuration ends inside " << what << " record " << i << " of "
                    << count << "; the rest of the file is not read";
                return false;
            }
            ConfigRecord record;
            // Keys and lines are paired by order alone, so moving a name in a key table changes
            // which line it gets.
            for (std::size_t k = 0; k < keys.size(); ++k)
                record.insert(QLatin1String(keys[k]),
                              m_lines.at(qsizetype(start - 1) + qsizetype(k)));
            records.append(record);
        }
        return true;
    }

    // A count line: as read, and the number of records the layout gives it (none for 0 or less).
    std::optional<int> count(qint64 position, const char* what) const
    {
        // An empty answer means only that the line is missing. The caller then stops reading but
        // still reports success.
        const std::optional<QString> text = line(position);
        if (!text) {
            qCWarning(lcAlbumSetup).nospace() << "The album configuration ends before the " << what
                                              << " count (line " << position << ")";
            return std::nullopt;
        }
        return albumsetup::configInt(*text);
    }

private:
    QStringList m_lines;
};

// Leaves out the album records from `first` on whose page counts no format could have: a count
// near 2^31 would plan more page files than an int holds, and each page file is made on disk.
void leaveOutUnboundedPageCounts(QList<ConfigRecord>& albums, qsizetype first)
{
    // The index moves on only past a kept record: removeAt shifts the next record into the same
    // place, and stepping there as well would skip it.
    for (qsizetype i = first; i < albums.size();) {
        const ConfigRecord& album = albums.at(i);
        const QString offered = album.value(QStringLiteral("NoOfPage"));
        const QStringList counts = albumsetup::NewAlbumChoices::pageCounts(offered);
        // One count outside 0 to 60 is enough to drop the whole record. A record for which
        // pageCounts gives no counts passes, because all_of is true for an empty list.
        const bool bounded = std::all_of(counts.begin(), counts.end(), [](const QString& count) {
            const int pages = albumsetup::configInt(count);
            return pages >= 0 && pages <= CConfigAlbumData::kMaxPageCount;
        });
        if (bounded) {
            ++i;
            continue;
        }
        // Logged before the removal, because album refers into the list and is no longer valid
        // after removeAt.
        qCWarning(lcAlbumSetup).nospace()
            << "The album configuration's album record " << i << " ("
            << album.value(QStringLiteral("KEY")) << ") offers the page counts " << offered
            << ", beyond the " << CConfigAlbumData::kMaxPageCount
            << " pages of any format; the record is left out";
        albums.removeAt(i);
    }
}

} // namespace

CConfigAlbumData& CConfigAlbumData::sharedConfigAlbumData()
{
    static CConfigAlbumData shared;
    return shared;
}

QString CConfigAlbumData::configFilePath()
{
    const QString name = albumsetup::lastPathComponent(
        platform::Strings::localized(QStringLiteral("ALBUM_X_TXT")));
    if (name.isEmpty())
        return {};
    // Without the check for an empty folder, the path would become "/" plus the name, at the root
    // of the disk.
    const QString user = platform::Places::userFolder();
    if (!user.isEmpty() && platform::Fs::isRegularFile(user + QLatin1Char('/') + name))
        return user + QLatin1Char('/') + name;
    return platform::Fs::programsFolder() + QLatin1Char('/') + name;
}

QString CConfigAlbumData::formatOfAlbumCode(const QString& code) const
{
    // The first match wins. Loading appends, so for a code present twice the record read earlier
    // decides.
    for (const ConfigRecord& album : m_albumArray) {
        if (album.value(QStringLiteral("KEY")) == code)
            return album.value(QStringLiteral("FormatOfAlbum"));
    }
    return {};
}

bool CConfigAlbumData::loadConfigData()
{
    return loadConfigData(configFilePath());
}

bool CConfigAlbumData::loadConfigData(const QString& path)
{
    QByteArray bytes;
    if (path.isEmpty()
        || platform::Fs::readRegularFile(path, kMaxFileBytes, bytes) != platform::ReadStatus::Ok) {
        qCWarning(lcAlbumSetup) << "The album configuration cannot be read:" << path;
        return false;
    }
    return readConfigText(bytes);
}

bool CConfigAlbumData::readConfigText(QByteArrayView bytes)
{
    // Tested before any member is assigned, which is what leaves the object unchanged when the
    // answer is false.
    if (!albumsetup::isSevenBitText(bytes)) {
        qCWarning(lcAlbumSetup) << "The album configuration is not 7-bit text";
        return false;
    }
    const LayoutReader reader(albumsetup::splitConfigLines(bytes));
    // Negative counts must take no lines in the position sums below, just as records() reads none
    // for them; a count of -3 would otherwise move the next section backwards.
    const auto atLeastZero = [](int n) { return qint64(std::max(n, 0)); };

    if (const auto text = reader.line(1))
        m_nVersionNo = albumsetup::configInt(*text);
    if (const auto text = reader.line(2)) {
        m_nBuildVersionNo = albumsetup::configInt(*text);
        m_hasBuildVersion = true;
    }
    if (const auto text = reader.line(3))
        m_strJorvVersionNo = *text;

    const std::optional<int> n = reader.count(4, "album");
    if (!n)
        return true;
    m_count = *n;
    // Marks where this read's records begin, so that the page count check leaves those of earlier
    // reads alone.
    const qsizetype firstAlbum = m_albumArray.size();
    const bool albumsComplete = reader.records(5, *n, 28, kAlbumKeys, m_albumArray, "album");
    // Comes before the test for completeness, so records kept from a file that ended early are
    // checked too.
    leaveOutUnboundedPageCounts(m_albumArray, firstAlbum);
    if (!albumsComplete)
        return true;

    const qint64 l = 5 + 28 * atLeastZero(*n);
    const std::optional<int> f = reader.count(l, "format");
    if (!f)
        return true;
    m_TotalFormat = *f;
    if (!reader.records(l + 1, *f, 7, kFormatKeys, m_formatArray, "format"))
        return true;

    const qint64 d = l + 7 * atLeastZero(*f) + 1;
    if (const auto text = reader.line(d))
        m_dummyImages = *text;
    const qint64 t = d + 2;
    const std::optional<int> c = reader.count(t, "cover type");
    if (!c)
        return true;
    m_TotalCoverType = *c;
    if (!reader.records(t + 1, *c, 6, kCoverTypeKeys, m_coverTypeArray, "cover type"))
        return true;

    const qint64 y = t + 6 * atLeastZero(*c) + 2;
    const std::optional<int> s = reader.count(y, "cover style");
    if (!s)
        return true;
    m_TotalCoverStyle = *s;
    // The answer is not needed: this is the last section, and a file that ends inside it still
    // counts as read.
    reader.records(y + 1, *s, 4, kCoverStyleKeys, m_coverPageStyleArray, "cover style");
    return true;
}
