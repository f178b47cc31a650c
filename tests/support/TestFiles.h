#pragma once

// File helpers the GoogleTest files share: whole-file reads and writes, and permission bits.

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <gtest/gtest.h>
#include <sys/stat.h>

namespace jorv::test {

// The file's bytes; "<unreadable>" when it cannot be read, so that a missing file never passes
// for an empty one.
inline QByteArray readAll(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<unreadable>");
}

// Writes the bytes, making the parent folders; a file that cannot be written fails the test.
inline void writeAll(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly) || file.write(bytes) != bytes.size())
        ADD_FAILURE() << "cannot write " << path.toStdString();
}

// A small file with some content.
inline void touch(const QString& path, const QByteArray& bytes = "x")
{
    writeAll(path, bytes);
}

// The permission bits of the path itself (a link is not followed); all ones when it is missing.
inline unsigned modeOf(const QString& path)
{
    struct stat info {};
    if (::lstat(QFile::encodeName(path).constData(), &info) != 0)
        return 0xFFFFFFFF;
    return info.st_mode & 07777;
}

} // namespace jorv::test
