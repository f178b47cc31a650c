// A copy of an installed TrueType face under another family name: a stand-in for a font that some
// machines have and others lack (a "Helvetica" that is really DejaVu Serif), to show what the tests'
// pinned fonts keep out.
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QtEndian>

#include <cstdint>
#include <vector>

namespace jorv::test {

namespace renamedface {

inline std::uint32_t tableChecksum(const QByteArray& table)
{
    std::uint32_t sum = 0;
    for (qsizetype at = 0; at < table.size(); at += 4) {
        unsigned char word[4] = {0, 0, 0, 0};
        for (qsizetype i = 0; i < 4 && at + i < table.size(); ++i)
            word[i] = static_cast<unsigned char>(table[at + i]);
        sum += qFromBigEndian<std::uint32_t>(word);
    }
    return sum;
}

inline void appendU16(QByteArray& out, std::uint16_t value)
{
    char bytes[2];
    qToBigEndian(value, bytes);
    out.append(bytes, 2);
}

// A naming table (format 0) that names family, style, full and PostScript name, in the Windows
// (UTF-16) and the Macintosh (Roman) encoding, records in the required order.
inline QByteArray namingTable(const QString& family)
{
    const QString style = QStringLiteral("Regular");
    const QString postScript = QString(family).remove(' ');
    const std::vector<std::pair<std::uint16_t, QString>> names = {
        {1, family}, {2, style}, {4, family}, {6, postScript}};
    struct Record {
        std::uint16_t platform, encoding, language, id;
        QByteArray text;
    };
    std::vector<Record> records;
    for (const auto& [id, text] : names)
        records.push_back({1, 0, 0, id, text.toLatin1()});
    for (const auto& [id, text] : names) {
        QByteArray utf16;
        for (const QChar c : text)
            appendU16(utf16, c.unicode());
        records.push_back({3, 1, 0x409, id, utf16});
    }
    QByteArray table;
    appendU16(table, 0);
    appendU16(table, std::uint16_t(records.size()));
    appendU16(table, std::uint16_t(6 + 12 * records.size()));
    QByteArray strings;
    for (const Record& r : records) {
        for (const std::uint16_t field : {r.platform, r.encoding, r.language, r.id})
            appendU16(table, field);
        appendU16(table, std::uint16_t(r.text.size()));
        appendU16(table, std::uint16_t(strings.size()));
        strings.append(r.text);
    }
    return table + strings;
}

} // namespace renamedface

// Writes the TrueType face `source` to `target` with its naming table replaced by one that names
// `family`: the new table is appended and the table directory points at it. False when the source
// is no TrueType face with a naming table or the copy could not be written.
inline bool writeRenamedFontFace(const QString& source, const QString& family,
                                 const QString& target)
{
    QFile in(source);
    if (!in.open(QIODevice::ReadOnly))
        return false;
    QByteArray face = in.readAll();
    constexpr qsizetype kDirectoryStart = 12, kEntrySize = 16;
    if (face.size() < kDirectoryStart)
        return false;
    const auto u16 = [&](qsizetype at) {
        return qFromBigEndian<std::uint16_t>(face.constData() + at);
    };
    const int tables = u16(4);
    if (face.size() < kDirectoryStart + tables * kEntrySize)
        return false;
    for (int i = 0; i < tables; ++i) {
        const qsizetype entry = kDirectoryStart + i * kEntrySize;
        if (face.mid(entry, 4) != "name")
            continue;
        while (face.size() % 4 != 0)
            face.append('\0');
        const QByteArray table = renamedface::namingTable(family);
        qToBigEndian(renamedface::tableChecksum(table), face.data() + entry + 4);
        qToBigEndian(std::uint32_t(face.size()), face.data() + entry + 8);
        qToBigEndian(std::uint32_t(table.size()), face.data() + entry + 12);
        face.append(table);
        QFile out(target);
        return out.open(QIODevice::WriteOnly) && out.write(face) == face.size();
    }
    return false;
}

} // namespace jorv::test
