// Profile entries by section inside the "JORVMAC" array of section dictionaries.
#include "platform/CProfileStore.h"

#include "platform/PreferencesStore.h"

#include <QJsonArray>
#include <QJsonObject>

#include <limits>

namespace {

// Turns lookups by section and entry into operations on one JSON array held by the preferences
// store. The typed getters go through readEntry, which fetches the array anew for each call; the
// typed setters go through writeEntry, which edits it inside a callback handed to the store's
// update. All paths that look for a section use isSection, so reading, writing and removing agree
// on which dictionaries belong to it. In the update callbacks an empty optional declines the edit,
// while a returned value is the complete new array, not a change to it.
const QString& domainName()
{
    static const QString name = QString::fromLatin1(CProfileStore::kDomain);
    return name;
}

const QString& valueKey()
{
    static const QString key = QString::fromLatin1(CProfileStore::kValueKey);
    return key;
}

const QString& nameKey()
{
    static const QString key = QString::fromLatin1(CProfileStore::kNameKey);
    return key;
}

// Whether an element of the array is a section dictionary of that name (a dictionary without a
// "_name" string matches no section).
bool isSection(const QJsonValue& element, const QString& section)
{
    if (!element.isObject())
        return false;
    const QJsonValue name = element.toObject().value(nameKey());
    // A missing key gives an undefined value, whose toString() is an empty string; without the
    // isString() test an unnamed dictionary would match an empty section name.
    return name.isString() && name.toString().compare(section, Qt::CaseInsensitive) == 0;
}

} // namespace

CProfileStore::CProfileStore(platform::PreferencesStore& store)
    : m_store(store)
{
}

CProfileStore::CProfileStore()
    : CProfileStore(platform::PreferencesStore::shared())
{
}

std::optional<QJsonValue> CProfileStore::readEntry(const QString& section,
                                                   const QString& entry) const
{
    const std::optional<QJsonValue> stored = m_store.copyValue(domainName(), valueKey());
    if (!stored || !stored->isArray())
        return std::nullopt;
    // Overwritten by each later hit, so the loop must not stop early. With dictionaries "Fonts"
    // {a: 1} and "fonts" {a: 2} the answer is 2; if the second has no "a", 1 stands.
    std::optional<QJsonValue> taken;
    const QJsonArray sections = stored->toArray();
    for (const QJsonValue& element : sections) {
        if (!isSection(element, section))
            continue;
        const QJsonObject dictionary = element.toObject();
        const auto it = dictionary.constFind(entry);
        if (it != dictionary.constEnd())
            taken = it.value();
    }
    return taken;
}

int CProfileStore::getProfileInt(const QString& section, const QString& entry, int defaultVal) const
{
    const std::optional<QJsonValue> value = readEntry(section, entry);
    if (!value || !value->isDouble())
        return defaultVal;
    const double number = value->toDouble();
    // The fallback marks numbers that are no whole 64-bit integer. 2.5 comes back as the qint64
    // minimum, differs from the double and reads as the default; 3.0 gives 3. 2147483648 survives
    // the comparison but fails the range test below, so it also reads as the default instead of
    // wrapping in the cast.
    const qint64 integer = value->toInteger(std::numeric_limits<qint64>::min());
    if (double(integer) != number || integer < std::numeric_limits<qint32>::min()
        || integer > std::numeric_limits<qint32>::max())
        return defaultVal;
    return int(integer);
}

QString CProfileStore::getProfileString(const QString& section, const QString& entry,
                                        const QString& defaultString) const
{
    const std::optional<QJsonValue> value = readEntry(section, entry);
    if (!value || !value->isString())
        return defaultString;
    return value->toString();
}

bool CProfileStore::writeProfileInt(const QString& section, const QString& entry, int value)
{
    return writeEntry(section, entry, QJsonValue(qint64(value)));
}

bool CProfileStore::writeProfileString(const QString& section, const QString& entry,
                                       const QString& string)
{
    return writeEntry(section, entry, QJsonValue(string));
}

bool CProfileStore::writeEntry(const QString& section, const QString& entry,
                               const QJsonValue& value)
{
    // Inserting under this key would rename every matching dictionary, and an integer there would
    // leave it matching no section at all.
    if (entry == nameKey())
        return false; // the section's name is not an entry
    return m_store.update(
        domainName(), valueKey(),
        [&](const std::optional<QJsonValue>& current) -> std::optional<QJsonValue> {
            QJsonArray sections;
            if (current) {
                if (!current->isArray())
                    return std::nullopt; // someone else's value: never overwrite it
                sections = current->toArray();
            }
            bool matched = false;
            // No break after a match: readEntry takes the last dictionary that holds the entry, so
            // an old value left in a later duplicate would hide the new one.
            for (qsizetype i = 0; i < sections.size(); ++i) {
                if (!isSection(sections.at(i), section))
                    continue;
                QJsonObject dictionary = sections.at(i).toObject();
                dictionary.insert(entry, value);
                // toObject() gave a separate copy, so the edit reaches the array only through this
                // replace.
                sections.replace(i, dictionary);
                matched = true;
            }
            if (!matched) {
                // A new section under the name exactly as the caller spells it.
                QJsonObject dictionary;
                dictionary.insert(nameKey(), section);
                dictionary.insert(entry, value);
                sections.append(dictionary);
            }
            return QJsonValue(sections);
        });
}

bool CProfileStore::removeEntriesExcept(const QString& section, const QStringList& keep)
{
    return m_store.update(
        domainName(), valueKey(),
        [&](const std::optional<QJsonValue>& current) -> std::optional<QJsonValue> {
            // Nothing stored means nothing to remove, which is not a refusal: an empty array goes
            // back so that update carries on, unlike the non-array case below.
            if (!current)
                return QJsonValue(QJsonArray());
            if (!current->isArray())
                return std::nullopt;
            QJsonArray sections = current->toArray();
            for (qsizetype i = 0; i < sections.size(); ++i) {
                if (!isSection(sections.at(i), section))
                    continue;
                QJsonObject dictionary = sections.at(i).toObject();
                // keys() returns its own list, so removing from the dictionary does not disturb
                // the loop. Names in keep must match exactly: keeping "a" still drops "A". The
                // section's name survives without being listed.
                for (const QString& key : dictionary.keys()) {
                    if (key != nameKey() && !keep.contains(key))
                        dictionary.remove(key);
                }
                // A section that loses all its entries stays in the array with just its name.
                sections.replace(i, dictionary);
            }
            return QJsonValue(sections);
        });
}

std::optional<QJsonArray> CProfileStore::sections() const
{
    const std::optional<QJsonValue> value = m_store.copyValue(domainName(), valueKey());
    if (!value || !value->isArray())
        return std::nullopt;
    return value->toArray();
}

bool CProfileStore::updateSections(const std::function<void(QJsonArray&)>& edit)
{
    return m_store.update(
        domainName(), valueKey(),
        [&edit](const std::optional<QJsonValue>& current) -> std::optional<QJsonValue> {
            if (current && !current->isArray())
                return std::nullopt;
            QJsonArray array = current ? current->toArray() : QJsonArray();
            // Runs on a local array, and only once the stored value is known to be an array or
            // absent. Whatever edit leaves there is stored without a check of its elements.
            edit(array);
            return QJsonValue(array);
        });
}
