// Reads "FileInfo" and "AlbumInfo" out of a keyed archive.
#include "SlideShow/InfoRecord.h"

#include "SlideShow/BinaryPlist.h"

#include <QRegularExpression>

#include <map>

namespace slideshow {

namespace {

// The keyed archive over a property list: "$objects" and "$top".
class KeyedArchive {
public:
    KeyedArchive(const BinaryPlist& plist, std::vector<std::uint64_t> objects, std::uint64_t top)
        : m_plist(plist)
        , m_objects(std::move(objects))
        , m_top(top)
    {
    }

    // The object a reference (UID) object points to.
    std::optional<std::uint64_t> resolve(std::uint64_t uidObject) const
    {
        const auto uid = m_plist.uid(uidObject);
        if (!uid || *uid >= m_objects.size())
            return std::nullopt;
        return m_objects[std::size_t(*uid)];
    }

    std::optional<std::uint64_t> root(const QString& key) const
    {
        const auto ref = m_plist.lookup(m_top, key);
        return ref ? resolve(*ref) : std::nullopt;
    }

    QStringList rootKeys() const
    {
        QStringList keys;
        if (const auto pairs = m_plist.dictionary(m_top)) {
            for (const auto& pair : *pairs) {
                if (const auto key = m_plist.string(pair.first))
                    keys << *key;
            }
        }
        return keys;
    }

    // An archived dictionary: its keys (strings) with their value objects.
    std::optional<std::map<QString, std::uint64_t>> dictionary(std::uint64_t object) const
    {
        const auto keysRef = m_plist.lookup(object, QStringLiteral("NS.keys"));
        const auto valuesRef = m_plist.lookup(object, QStringLiteral("NS.objects"));
        if (!keysRef || !valuesRef)
            return std::nullopt;
        const auto keys = m_plist.array(*keysRef);
        const auto values = m_plist.array(*valuesRef);
        if (!keys || !values || keys->size() != values->size())
            return std::nullopt;
        std::map<QString, std::uint64_t> out;
        for (std::size_t i = 0; i < keys->size(); ++i) {
            const auto keyObject = resolve((*keys)[i]);
            const auto valueObject = resolve((*values)[i]);
            const auto key = keyObject ? m_plist.string(*keyObject) : std::nullopt;
            if (!key || !valueObject)
                return std::nullopt;
            out.emplace(*key, *valueObject);
        }
        return out;
    }

    QString stringAt(const std::map<QString, std::uint64_t>& dict, const QString& key) const
    {
        const auto it = dict.find(key);
        return it == dict.end() ? QString() : m_plist.string(it->second).value_or(QString());
    }

    std::optional<QByteArray> rootData(const QString& key) const
    {
        const auto object = root(key);
        return object ? m_plist.data(*object) : std::nullopt;
    }

    std::optional<std::int64_t> integerAt(const std::map<QString, std::uint64_t>& dict,
                                          const QString& key) const
    {
        const auto it = dict.find(key);
        return it == dict.end() ? std::nullopt : m_plist.integer(it->second);
    }

private:
    const BinaryPlist& m_plist;
    std::vector<std::uint64_t> m_objects;
    std::uint64_t m_top;
};

// The keyed archive of a property list, when it has "$objects" and "$top".
std::optional<KeyedArchive> keyedArchive(const BinaryPlist& plist)
{
    const auto objectsRef = plist.lookup(plist.top(), QStringLiteral("$objects"));
    const auto topRef = plist.lookup(plist.top(), QStringLiteral("$top"));
    const auto objects = objectsRef ? plist.array(*objectsRef) : std::nullopt;
    if (!objects || !topRef || !plist.dictionary(*topRef))
        return std::nullopt;
    return KeyedArchive(plist, *objects, *topRef);
}

} // namespace

std::optional<InfoRecord> readInfoRecord(const QByteArray& archive)
{
    const auto plist = BinaryPlist::parse(archive);
    if (!plist)
        return std::nullopt;
    const auto archived = keyedArchive(*plist);
    if (!archived)
        return std::nullopt;
    const KeyedArchive& keyed = *archived;

    const auto fileInfoObject = keyed.root(QStringLiteral("FileInfo"));
    const auto fileInfo = fileInfoObject ? keyed.dictionary(*fileInfoObject) : std::nullopt;
    if (!fileInfo)
        return std::nullopt;
    InfoRecord record;
    record.fileType = keyed.stringAt(*fileInfo, QStringLiteral("FileType"));
    if (record.fileType != QLatin1String("XSSS"))
        return std::nullopt;
    record.version = keyed.stringAt(*fileInfo, QStringLiteral("Version"));
    record.ssVersion = keyed.stringAt(*fileInfo, QStringLiteral("SSVersion"));
    record.url = keyed.stringAt(*fileInfo, QStringLiteral("URL"));
    record.rootKeys = keyed.rootKeys();

    const auto albumObject = keyed.root(QStringLiteral("AlbumInfo"));
    if (const auto album = albumObject ? keyed.dictionary(*albumObject) : std::nullopt) {
        record.name = keyed.stringAt(*album, QStringLiteral("Name"));
        record.pageSize = keyed.stringAt(*album, QStringLiteral("PageSize"));
        record.noOfPages = keyed.integerAt(*album, QStringLiteral("NoOfPages"));
        record.noOfPhotos = keyed.integerAt(*album, QStringLiteral("NoOfPhotos"));
        record.noOfUnqPhotos = keyed.integerAt(*album, QStringLiteral("NoOfUnqPhotos"));
    }
    return record;
}

std::optional<BundleSlides> readBundleSlides(const QByteArray& archive)
{
    if (!readInfoRecord(archive))
        return std::nullopt;
    const auto plist = BinaryPlist::parse(archive);
    const auto keyed = plist ? keyedArchive(*plist) : std::nullopt;
    if (!keyed)
        return std::nullopt;
    BundleSlides slides;
    if (auto cover = keyed->rootData(QStringLiteral("CoverPage")))
        slides.pictures.push_back(std::move(*cover));
    // The pages in the archive's order; a page whose frame was missing has no key of its own.
    static const QRegularExpression preview(QStringLiteral("^Page\\d{3}Preview$"));
    for (const QString& key : keyed->rootKeys()) {
        if (!preview.match(key).hasMatch())
            continue;
        if (auto frame = keyed->rootData(key))
            slides.pictures.push_back(std::move(*frame));
    }
    if (auto last = keyed->rootData(QStringLiteral("LastPage")))
        slides.pictures.push_back(std::move(*last));
    if (auto audio = keyed->rootData(QStringLiteral("AudioData")))
        slides.audio = std::move(*audio);
    return slides;
}

} // namespace slideshow
