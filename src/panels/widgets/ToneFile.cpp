/*
 * Converts a tone record to and from a fixed block of bytes and moves that block to and from disk.
 * write() saves what encode() returns; read() checks the path, takes at most one block and leaves
 * the length test to decode(). The two conversions spell out the field order separately, so a
 * change to one needs the same change in the other.
 */
#include "panels/widgets/ToneFile.h"

#include "platform/Places.h"

#include <QFile>
#include <QFileInfo>
#include <QSaveFile>
#include <QtEndian>

#include <algorithm>
#include <array>

namespace panels {

namespace {

constexpr int kRange = 100;
constexpr int kGammaRange = 10;
constexpr int kGreyscaleOffset = 24;

// The four bytes from offset must lie inside the array; the last integer starts at 20 and ends
// just before the greyscale byte at 24.
void put(QByteArray& bytes, int offset, int value)
{
    qToLittleEndian<qint32>(value, bytes.data() + offset);
}

int take(const QByteArray& bytes, int offset, int range)
{
    const auto value = qFromLittleEndian<qint32>(bytes.constData() + offset);
    // A stored 250 reads as 100, or as 10 for gamma. encode() doesn't clamp, so a record beyond
    // the range comes back changed.
    return std::clamp<int>(value, -range, range);
}

void fail(QString* error, const QString& text)
{
    if (error)
        *error = text;
}

} // namespace

QByteArray ToneFile::encode(const ToneRecord& record)
{
    QByteArray bytes(int(kSize), '\0');
    const std::array<int, 6> values{record.brightness, record.contrast,     record.gamma,
                                    record.cyanRed,    record.magentaGreen, record.yellowBlue};
    // Value i lands at byte 4 * i: gamma, at index 2, goes to 8, where decode() looks for it.
    for (std::size_t i = 0; i < values.size(); ++i)
        put(bytes, int(i) * 4, values[i]);
    bytes[kGreyscaleOffset] = record.greyscale ? 1 : 0;
    return bytes;
}

std::optional<ToneRecord> ToneFile::decode(const QByteArray& bytes)
{
    if (bytes.size() < kSize)
        return std::nullopt;
    ToneRecord record;
    record.brightness = take(bytes, 0, kRange);
    record.contrast = take(bytes, 4, kRange);
    record.gamma = take(bytes, 8, kGammaRange);
    record.cyanRed = take(bytes, 12, kRange);
    record.magentaGreen = take(bytes, 16, kRange);
    record.yellowBlue = take(bytes, 20, kRange);
    record.greyscale = bytes.at(kGreyscaleOffset) != 0;
    return record;
}

bool ToneFile::write(const QString& path, const ToneRecord& record, QString* error)
{
    QSaveFile file(path);
    // The chain stops at the first failure, so commit() is reached only once the full block has
    // been written.
    if (!file.open(QIODevice::WriteOnly) || file.write(encode(record)) != kSize || !file.commit()) {
        fail(error, file.errorString());
        return false;
    }
    return true;
}

std::optional<ToneRecord> ToneFile::read(const QString& path, QString* error)
{
    const QFileInfo info(path);
    if (!info.isFile()) {
        fail(error, QStringLiteral("\"%1\" is not a tone file.").arg(info.fileName()));
        return std::nullopt;
    }
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        fail(error, file.errorString());
        return std::nullopt;
    }
    const std::optional<ToneRecord> record = decode(file.read(kSize));
    if (!record)
        fail(error,
             QStringLiteral("\"%1\" is shorter than a tone (%2 bytes).")
                 .arg(info.fileName())
                 .arg(kSize));
    return record;
}

QString ToneFile::folder()
{
    return platform::Places::path(platform::Place::Tone);
}

} // namespace panels
