// Helpers the fuzz targets of the designer's own files share: the application the readers expect
// (offscreen), a scratch folder of the process, file writing, and a check that stops the run.
// The targets take the tests' stand-ins for the services around the readers (tests/support/fakes/).
#pragma once

#include "QUBArchiving/QUBUnarchiver.h"

#include "platform/Alert.h"

#include <QByteArray>
#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QGuiApplication>
#include <QMap>
#include <QTemporaryDir>

#include <cstdint>
#include <cstdio>
#include <cstdlib>

namespace jorvfuzz {

// The application object, alerts answered without a display, TinyXML set up as the programs set
// it up. Called once, from LLVMFuzzerInitialize.
inline void startDesignerServices()
{
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    qputenv("QT_QPA_PLATFORM", "offscreen");
    static QGuiApplication application(argc, argv);
    static platform::AlertTestHook alerts;
    QUBUnarchiver::initXmlLibrary();
}

// A private folder of this process, on the memory file system when there is one.
inline const QString& scratchFolder()
{
    static const QTemporaryDir folder(
        (QDir(QStringLiteral("/dev/shm")).exists() ? QStringLiteral("/dev/shm") : QDir::tempPath())
        + QStringLiteral("/jorv-fuzz-XXXXXX"));
    static const QString path = folder.path();
    return path;
}

inline bool writeFile(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    return file.open(QIODevice::WriteOnly | QIODevice::Truncate)
        && file.write(bytes) == bytes.size();
}

inline QByteArray readFile(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
}

// An empty folder of the scratch folder (made again for every input).
inline QString freshFolder(const QString& name)
{
    const QString path = scratchFolder() + QLatin1Char('/') + name;
    QDir(path).removeRecursively();
    QDir().mkpath(path);
    return path;
}

// Every entry below the folder (relative path) with the contents of the files.
inline QMap<QString, QByteArray> treeOf(const QString& folder)
{
    QMap<QString, QByteArray> entries;
    QDirIterator it(folder, QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                    QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        entries.insert(path.mid(folder.size() + 1),
                       it.fileInfo().isDir() ? QByteArray("<folder>") : readFile(path));
    }
    return entries;
}

// A property of the reader that must hold; a failure stops the run with the input kept.
inline void require(bool condition, const char* what)
{
    if (condition)
        return;
    std::fprintf(stderr, "fuzz property broken: %s\n", what);
    std::abort();
}

} // namespace jorvfuzz
