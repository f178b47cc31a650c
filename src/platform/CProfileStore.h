// The designer's profile store: sections of named integer and string entries, kept as the value
// "JORVMAC" of the preferences domain "com.Jorv" and shared with the sibling programs.
#pragma once

#include <QJsonArray>
#include <QJsonValue>
#include <QString>
#include <QStringList>

#include <functional>
#include <optional>

namespace platform {
class PreferencesStore;
}

// The value is an array of section dictionaries; "_name" names a section (compared without
// regard to case, so several dictionaries may make up one section) and every other key is an
// entry (compared exactly) holding a 32-bit integer or a string. Reads walk all matching
// sections and answer the value of the last one that holds the entry; writes set the entry in
// every matching section, or append a new section when none matches.
//
// The store keeps nothing in memory: every call reads the domain (through the preferences
// store's cache) and every write replaces it on disk at once, under the domain's lock, so
// programs writing different entries never lose each other's writes. Thread-safe.
//
// An entry of the other type reads as the default; a stored value that is not an array reads as
// empty and is never overwritten (writes answer false); array elements that are not section
// dictionaries are kept as they are and match no section.
class CProfileStore {
public:
    static constexpr const char* kDomain = "com.Jorv";
    static constexpr const char* kValueKey = "JORVMAC";
    // The key of a section dictionary that holds its name.
    static constexpr const char* kNameKey = "_name";

    // A profile over the given preferences store (the user's own by default). The store must
    // outlive the profile.
    explicit CProfileStore(platform::PreferencesStore& store);
    CProfileStore();

    int getProfileInt(const QString& section, const QString& entry, int defaultVal) const;
    // Always a copy of the stored value or of the default.
    QString getProfileString(const QString& section, const QString& entry,
                             const QString& defaultString) const;
    // True when the entry is stored on disk.
    bool writeProfileInt(const QString& section, const QString& entry, int value);
    bool writeProfileString(const QString& section, const QString& entry, const QString& string);
    // Removes every entry of the section except those named in keep. True when the domain on
    // disk holds the result (also when there was nothing to remove).
    bool removeEntriesExcept(const QString& section, const QStringList& keep);

    // The whole array of sections, or empty when the value is missing or not an array.
    std::optional<QJsonArray> sections() const;
    // A read-modify-write of the whole array under the domain's lock: edit gets the stored array
    // (empty when there is none) and changes it. False when the stored value is not an array or
    // the domain could not be written.
    bool updateSections(const std::function<void(QJsonArray&)>& edit);

private:
    std::optional<QJsonValue> readEntry(const QString& section, const QString& entry) const;
    bool writeEntry(const QString& section, const QString& entry, const QJsonValue& value);

    platform::PreferencesStore& m_store;
};
