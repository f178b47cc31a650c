// Fuzz target: the template package reader and unpacking. Whatever the bytes, unpacking writes
// only inside <kind folder>/<package name>, the files it keeps are together at most the package
// cap and the free space the host reports, a package that fails leaves no file at all, the
// information a package shows stays inside its slots, and each input is handled in bounded time.
#include "Bounds.h"

#include "gallery/package/PackageFormat.h"
#include "gallery/package/PackageUnpack.h"
#include "gallery/package/exePackage.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QFileInfo>
#include <QTemporaryDir>

#include <algorithm>
#include <cstdlib>

namespace {

// The free space of the small volume the host reports.
constexpr std::uint64_t kFreeBytes = 8u << 20;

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
    const jorvfuzz::TimeBudget budget;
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
    // A small volume, so that records claiming more than it are refused.
    host.freeBytes = [](const QString&) { return std::optional<std::uint64_t>(kFreeBytes); };
    const auto result = gallery::package::unpackPackage(package, host);

    const QString volume = exePackage::text(info.m_szVolume);
    std::uint64_t written = 0;
    for (const QString& file : filesBelow(root, package)) {
        const QString inside = QFileInfo(file).absolutePath();
        const QString kinds = root + QStringLiteral("/kinds/");
        if (result != gallery::package::UnpackResult::Unpacked || !inside.startsWith(kinds)
            || QFileInfo(inside).fileName() != volume
            || QFileInfo(QFileInfo(inside).absolutePath()).absolutePath() + QLatin1Char('/')
                != kinds)
            std::abort();
        written += std::uint64_t(QFileInfo(file).size());
    }
    jorvfuzz::requireProperty(
        written <= std::min(gallery::package::kMaxPackageUnpackedSize, kFreeBytes),
        "a package writes at most its cap and the free space together");
    return 0;
}
