// The tone file (extension "ton") in which a user keeps a colour-balance setting: 28 bytes,
// little-endian: brightness, contrast, gamma, cyan-red, magenta-green, yellow-blue as signed
// 32-bit integers, the greyscale flag as a signed byte, three bytes of padding. The designer's
// colour-balance panel and the enhancement tool's colour-correction panel read and write it.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>

namespace panels {

struct ToneRecord {
    int brightness = 0;
    int contrast = 0;
    int gamma = 0;
    int cyanRed = 0;
    int magentaGreen = 0;
    int yellowBlue = 0;
    bool greyscale = false;

    bool operator==(const ToneRecord&) const = default;
};

class ToneFile {
public:
    static constexpr qint64 kSize = 28;
    static constexpr const char* kExtension = "ton";

    // The 28 bytes of the record; the padding is zero.
    static QByteArray encode(const ToneRecord& record);
    // The record in the first 28 bytes, each value clamped to its range (-100 ... 100, gamma
    // -10 ... 10, greyscale on for any byte but 0); none for fewer bytes.
    static std::optional<ToneRecord> decode(const QByteArray& bytes);

    // Writes the record to a temporary file beside path and renames it into place, so a failed
    // write leaves what was there. False, with error set, on failure.
    static bool write(const QString& path, const ToneRecord& record, QString* error = nullptr);
    // Reads the record of a regular file of at least 28 bytes (reading no more than that); none,
    // with error set, for anything else.
    static std::optional<ToneRecord> read(const QString& path, QString* error = nullptr);

    // The per-user tone folder, made when missing; empty when it cannot be made.
    static QString folder();
};

} // namespace panels
