// The slide-show information archive as the keyed archiver lays it out in a binary property list
// ("$archiver", "$version", "$top", "$objects"; dictionaries as "NS.keys"/"NS.objects"). The
// root values are listed first and written in one pass, file contents read as they are reached,
// so an archive of many frames holds about one frame in memory while it is written.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <utility>
#include <variant>
#include <vector>

class QIODevice;

namespace slideshow {

class InfoArchive {
public:
    using Value = std::variant<QString, std::int64_t>;
    using Field = std::pair<QString, Value>;

    // Root values, in the order they are added.
    void addDictionary(const QString& key, std::vector<Field> fields);
    void addString(const QString& key, const QString& text);
    void addBytes(const QString& key, QByteArray bytes);
    // The file's bytes, read while the archive is written. A path that names no readable
    // regular file adds nothing.
    void addFile(const QString& key, const QString& path);

    // Writes the archive; false when the device refuses bytes or a listed file can no longer be
    // read (the device then holds an incomplete archive: write to a temporary file).
    bool write(QIODevice& out) const;
    QByteArray bytes() const;

private:
    struct Root {
        QString key;
        enum class Kind { Dictionary, String, Bytes, File } kind;
        std::vector<Field> fields;
        QString text;
        QByteArray bytes;
    };
    std::vector<Root> m_roots;
};

} // namespace slideshow
