// Reads "FileInfo" and "AlbumInfo" out of a keyed archive.
#include "SlideShow/InfoRecord.h"

#include "SlideShow/BinaryPlist.h"

#include <QHash>
#include <QRegularExpression>

#include <map>

namespace slideshow {

namespace {

// The keyed archive over a property list: "$objects" and "$top".
class KeyedArchive {
public:
    // The root dictionary is decoded once: a root key is then found without walking it again,
    // and a key named twice counts once, with its first value.
    KeyedArchive(const BinaryPlist& plist, std::vector<std::uint64_t> objects,
                 const std::vector<std::pair<std::uint64_t, std::uint64_t>>& top)
        : m_plist(plist)
        , m_objects(std::move(objects))
    {
        for (const auto& [keyRef, valueRef] : top) {
            const auto key = m_plist.string(keyRef);
            if (!key || m_root.contains(*key))
                continue;
            m_root.insert(*key, valueRef);
            m_rootKeys << *key;
        }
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
        const auto found = m_root.constFind(key);
        return found == m_root.constEnd() ? std::nullopt : resolve(*found);
    }

    // The root keys in the archive's order, each once.
    const QStringList& rootKeys() const { return m_rootKeys; }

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

    std::optional<std::int64_t> integerAt(const std::map<QString, std::uint64_t>& dict,
                                          const QString& key) const
    {
        const auto it = dict.find(key);
        return it == dict.end() ? std::nullopt : m_plist.integer(it->second);
    }

    const BinaryPlist& plist() const { return m_plist; }

private:
    const BinaryPlist& m_plist;
    std::vector<std::uint64_t> m_objects;
    QHash<QString, std::uint64_t> m_root;
    QStringList m_rootKeys;
};

// The keyed archive of a property list, when it has "$objects" and "$top".
std::optional<KeyedArchive> keyedArchive(const BinaryPlist& plist)
{
    const auto objectsRef = plist.lookup(plist.top(), QStringLiteral("$objects"));
    const auto topRef = plist.lookup(plist.top(), QStringLiteral("$top"));
    const auto objects = objectsRef ? plist.array(*objectsRef) : std::nullopt;
    const auto top = topRef ? plist.dictionary(*topRef) : std::nullopt;
    if (!objects || !top)
        return std::nullopt;
    return KeyedArchive(plist, *objects, *top);
}

std::optional<InfoRecord> infoRecordOf(const KeyedArchive& keyed)
{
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

// The data objects of the root keys a show plays. An object named under several keys is decoded
// once and shared; every use counts its bytes, and together they may not be more than the
// archive holds.
class SlideData {
public:
    SlideData(const KeyedArchive& keyed, std::uint64_t budget)
        : m_keyed(keyed)
        , m_budget(budget)
    {
    }

    std::optional<QByteArray> take(const QString& key)
    {
        const auto object = m_keyed.root(key);
        if (!object || m_overBudget)
            return std::nullopt;
        auto found = m_decoded.find(*object);
        if (found == m_decoded.end()) {
            auto bytes = m_keyed.plist().data(*object);
            if (!bytes)
                return std::nullopt;
            found = m_decoded.emplace(*object, std::move(*bytes)).first;
        }
        m_used += std::uint64_t(found->second.size());
        if (m_used > m_budget) {
            m_overBudget = true;
            return std::nullopt;
        }
        return found->second;
    }
    bool overBudget() const { return m_overBudget; }

private:
    const KeyedArchive& m_keyed;
    const std::uint64_t m_budget;
    std::map<std::uint64_t, QByteArray> m_decoded;
    std::uint64_t m_used = 0;
    bool m_overBudget = false;
};

} // namespace

std::optional<InfoRecord> readInfoRecord(const QByteArray& archive)
{
    const auto plist = BinaryPlist::parse(archive);
    const auto keyed = plist ? keyedArchive(*plist) : std::nullopt;
    return keyed ? infoRecordOf(*keyed) : std::nullopt;
}

std::optional<BundleSlides> readBundleSlides(const QByteArray& archive)
{
    const auto plist = BinaryPlist::parse(archive);
    const auto keyed = plist ? keyedArchive(*plist) : std::nullopt;
    if (!keyed || !infoRecordOf(*keyed))
        return std::nullopt;
    SlideData data(*keyed, std::uint64_t(archive.size()));
    BundleSlides slides;
    if (auto cover = data.take(QStringLiteral("CoverPage")))
        slides.pictures.push_back(std::move(*cover));
    // The pages in the archive's order; a page whose frame was missing has no key of its own.
    static const QRegularExpression preview(QStringLiteral("^Page\\d{3}Preview$"));
    for (const QString& key : keyed->rootKeys()) {
        if (!preview.match(key).hasMatch())
            continue;
        if (auto frame = data.take(key))
            slides.pictures.push_back(std::move(*frame));
    }
    if (auto last = data.take(QStringLiteral("LastPage")))
        slides.pictures.push_back(std::move(*last));
    if (auto audio = data.take(QStringLiteral("AudioData")))
        slides.audio = std::move(*audio);
    if (data.overBudget())
        return std::nullopt;
    return slides;
}

} // namespace slideshow
