// Fuzz target: the template package reader and unpacking. Whatever the bytes, unpacking writes
// only inside <kind folder>/<package name>, every file it keeps is at most the size cap, and the
// information a package shows stays inside its slots.
#include "gallery/package/PackageUnpack.h"
#include "gallery/package/exePackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <cstdlib>

namespace {

QTemporaryDir& workFolder()
{
    static QTemporaryDir folder;
    return folder;
}

// The files below root, with the package's own file left out.
QStringList filesBelow(const QString& root, const QString& package)
{
    QStringList files;
    QDirIterator it(root, QDir::Files | QDir::Hidden | QDir::System, QDirIterator::Subdirectories);
    while (it.hasNext()) {
        const QString path = it.next();
        if (path != package)
            files << path;
    }
    return files;
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const std::uint8_t* data, std::size_t size)
{
    if (size > 4u * 1024u * 1024u)
        return -1;
    const QString root = workFolder().path();
    const QString package = root + QStringLiteral("/package.exe");
    QDir(root + QStringLiteral("/kinds")).removeRecursively();
    {
        QFile file(package);
        if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate))
            std::abort();
        file.write(reinterpret_cast<const char*>(data), qint64(size));
    }

    exePackage info;
    if (info.readPackagePositions(package) && info.readPackageInfo(package)) {
        if (info.m_nRecordPos < 0 || info.m_nRecordPos > qint64(size) || info.key().size() > 36)
            std::abort();
    }

    gallery::package::UnpackHost host;
    host.kindFolder = [&root](platform::Place place) {
        const QString folder = root + QStringLiteral("/kinds/")
            + QString::fromLatin1(platform::Places::facts(place).name);
        QDir().mkpath(folder);
        return folder;
    };
    // A small volume, so that a record claiming more than it is refused.
    host.freeBytes = [](const QString&) { return std::optional<std::uint64_t>(8u << 20); };
    const auto result = gallery::package::unpackPackage(package, host);

    const QString volume = exePackage::text(info.m_szVolume);
    for (const QString& file : filesBelow(root, package)) {
        const QString inside = QFileInfo(file).absolutePath();
        const QString kinds = root + QStringLiteral("/kinds/");
        if (result == gallery::package::UnpackResult::NotAPackage || !inside.startsWith(kinds)
            || QFileInfo(inside).fileName() != volume
            || QFileInfo(QFileInfo(inside).absolutePath()).absolutePath() + QLatin1Char('/')
                != kinds
            || QFileInfo(file).size() > (8 << 20))
            std::abort();
    }
    return 0;
}
