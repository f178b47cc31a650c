// A bounded reader of binary property lists: objects are looked up by index and decoded one at a
// time, each length and reference checked against the bytes before use.
#pragma once

#include <QByteArray>
#include <QString>

#include <cstdint>
#include <optional>
#include <utility>
#include <vector>

namespace slideshow {

class BinaryPlist {
public:
    // Checks the header, the trailer and the offset table; nothing when any is damaged.
    static std::optional<BinaryPlist> parse(const QByteArray& bytes);

    std::uint64_t top() const { return m_top; }
    std::uint64_t count() const { return m_count; }
    // Each answers nothing when the object is of another type or damaged.
    std::optional<QString> string(std::uint64_t index) const;
    std::optional<std::int64_t> integer(std::uint64_t index) const;
    std::optional<QByteArray> data(std::uint64_t index) const;
    std::optional<std::uint64_t> uid(std::uint64_t index) const;
    std::optional<std::vector<std::uint64_t>> array(std::uint64_t index) const;
    // Key and value references of a dictionary.
    std::optional<std::vector<std::pair<std::uint64_t, std::uint64_t>>> dictionary(
        std::uint64_t index) const;
    // The value reference under the string key of a dictionary.
    std::optional<std::uint64_t> lookup(std::uint64_t dict, const QString& key) const;

private:
    struct Object {
        int kind = 0;
        int info = 0;
        std::uint64_t count = 0;
        std::uint64_t start = 0;
    };
    explicit BinaryPlist(const QByteArray& bytes)
        : m_bytes(bytes)
    {
    }
    std::optional<Object> object(std::uint64_t index) const;
    std::optional<std::uint64_t> readBE(std::uint64_t at, int size) const;
    std::optional<std::vector<std::uint64_t>> refs(std::uint64_t at, std::uint64_t count) const;

    QByteArray m_bytes;
    int m_offsetSize = 0;
    int m_refSize = 0;
    std::uint64_t m_count = 0;
    std::uint64_t m_top = 0;
    std::uint64_t m_table = 0;
};

} // namespace slideshow
