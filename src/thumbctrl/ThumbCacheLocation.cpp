// Where a folder's cache files lie: beside the folder on a fixed drive it may write, else in the
// per-user cache folder under the folder's converted path.
#include "thumbctrl/ThumbCache.h"

#include "platform/Fs.h"
#include "thumbctrl/ThumbFiles.h"

#include <QFile>
#include <QRandomGenerator>

#include <fcntl.h>
#include <unistd.h>

#include <mutex>

namespace thumbctrl {
namespace {

std::mutex g_probeLock;
std::function<int(const QString&)> g_driveProbe;

// Whether a file can be created in the folder: a probe of a unique name, created exclusively and
// deleted at once (never a file that was there).
bool folderIsWritable(const QString& folder)
{
    const QString probe = folder
        + QStringLiteral("/write.tst.%1.%2")
              .arg(::getpid())
              .arg(QRandomGenerator::global()->generate64(), 0, 16);
    const QByteArray path = QFile::encodeName(probe);
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC,
                          0600);
    if (fd < 0)
        return false;
    ::close(fd);
    ::unlink(path.constData());
    return true;
}

} // namespace

void ThumbCache::SetDriveTypeProbeForTesting(std::function<int(const QString&)> probe)
{
    const std::lock_guard lock(g_probeLock);
    g_driveProbe = std::move(probe);
}

int ThumbCache::GetDriveType2(const QString& folder)
{
    {
        const std::lock_guard lock(g_probeLock);
        if (g_driveProbe)
            return g_driveProbe(folder);
    }
    if (PathIsUNC(folder))
        return kDriveNetwork;
    return platform::Fs::isRemovableVolume(folder) ? kDriveRemovable : kDriveFixed;
}

void ThumbCache::MakeFixedType()
{
    idx_file = PathCombine(m_Path, m_fname + QStringLiteral(".idx"));
    ctl_file = PathCombine(m_Path, m_fname + QStringLiteral(".ctl"));
}

void ThumbCache::MakeCDType()
{
    const QString cache = platform::Fs::userCacheFolder();
    if (cache.isEmpty()) {
        idx_file.clear();
        ctl_file.clear();
        return;
    }
    const QString base = cache + u'/' + ConvertPath(m_Path) + m_fname;
    idx_file = base + QStringLiteral(".idx");
    ctl_file = base + QStringLiteral(".ctl");
}

void ThumbCache::MakeUNCType()
{
    if (folderIsWritable(m_Path))
        MakeFixedType();
    else
        MakeCDType();
}

void ThumbCache::chooseLocation()
{
    switch (GetDriveType2(m_Path)) {
    case kDriveNetwork: MakeUNCType(); break;
    case kDriveRemovable: MakeCDType(); break;
    default:
        // A fixed folder this user cannot write keeps its cache where a network folder would.
        if (::access(QFile::encodeName(m_Path).constData(), W_OK | X_OK) == 0)
            MakeFixedType();
        else
            MakeCDType();
        break;
    }
}

} // namespace thumbctrl
