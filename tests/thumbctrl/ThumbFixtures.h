// Fixtures of the thumbnail cache tests: pictures written by the image library, the expected
// cache files written from the layout tables, items filled as the folder scan fills them.
#pragma once

#include "PictureLib/picture/CPicture.h"
#include "thumbctrl/ThumbItem.h"

#include <QByteArray>
#include <QFile>
#include <QString>

#include <sys/stat.h>

#include <cstdint>
#include <string>
#include <utility>
#include <vector>

namespace thumbfix {

// The bytes of one record of a folder's thumbnail cache.
constexpr std::uint32_t kRecord = 30020;

// A JPEG of w x h in one colour (quality 95), written by the image library.
inline bool writeJpeg(const QString& path, int w, int h, tagRGBQUAD colour = {40, 160, 220, 0})
{
    CPicture picture(std::uint32_t(w), std::uint32_t(h), 24, 0);
    for (int y = 0; y < h; ++y)
        for (int x = 0; x < w; ++x)
            picture.SetPixelColor(x, y, colour);
    picture.info.nQuality = 95;
    return picture.Save(QFile::encodeName(path).constData(), 3);
}

inline void putLe32(QByteArray& out, std::uint32_t value)
{
    for (int shift = 0; shift < 32; shift += 8)
        out.append(char((value >> shift) & 0xFF));
}

// An index file from its table: "TU04" (or another word), then {n, name + zero byte, offset}.
inline QByteArray indexBytes(const std::vector<std::pair<QByteArray, std::uint32_t>>& entries,
                             std::uint32_t word = 0x34305554)
{
    QByteArray out;
    putLe32(out, word);
    for (const auto& [name, offset] : entries) {
        putLe32(out, std::uint32_t(name.size()) + 1);
        out.append(name);
        out.append('\0');
        putLe32(out, offset);
    }
    return out;
}

// The five words of a record from its table.
inline QByteArray recordWords(std::uint32_t modTime, std::uint32_t format, std::uint32_t width,
                              std::uint32_t height, std::uint32_t bits)
{
    QByteArray out;
    for (const std::uint32_t word : {modTime, format, width, height, bits})
        putLe32(out, word);
    return out;
}

inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

inline bool writeAll(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

// An item as the folder scan fills it: path, modification time (links followed) and size.
inline _tag_FILESLIST itemOf(const QString& path)
{
    _tag_FILESLIST item;
    item.strPath = path;
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) == 0) {
        item.dwModTime = std::uint32_t(info.st_mtime);
        item.dwFileSize = std::uint32_t(info.st_size);
    }
    return item;
}

} // namespace thumbfix
