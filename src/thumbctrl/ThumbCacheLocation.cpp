// Where a folder's cache files lie: in the per-user cache folder, named after the folder's path.
// Nothing is ever written into the folder itself (a user's photo folder, an album's page folder,
// an export folder).
#include "thumbctrl/ThumbCache.h"

#include "platform/Fs.h"
#include "thumbctrl/ThumbFiles.h"

#include <QCryptographicHash>
#include <QDir>
#include <QFile>

namespace thumbctrl {
namespace {

// The longest file name of the usual file systems, less the extension the cache adds.
constexpr qsizetype kMaxStemBytes = 255 - 4;

// The folder's converted path and the base name; a name too long for the file system is the
// path's digest instead, so that deep folders have a cache too.
QString stemOf(const QString& folder, const QString& baseName)
{
    const QString converted = ConvertPath(QDir::cleanPath(folder)) + baseName;
    if (QFile::encodeName(converted).size() <= kMaxStemBytes)
        return converted;
    const QByteArray digest = QCryptographicHash::hash(QDir::cleanPath(folder).toUtf8(),
                                                       QCryptographicHash::Sha256)
                                  .toHex();
    return QString::fromLatin1(digest) + u'_' + baseName.right(kMaxStemBytes - digest.size() - 1);
}

} // namespace

QString ThumbCache::CacheFileBase(const QString& folder, const QString& baseName)
{
    const QString cache = platform::Fs::userCacheFolder();
    if (cache.isEmpty() || folder.isEmpty())
        return {};
    const QString thumbnails = cache + QStringLiteral("/Thumbnails");
    if (!platform::Fs::makePrivateFolder(thumbnails))
        return {};
    return thumbnails + u'/' + stemOf(folder, baseName);
}

void ThumbCache::chooseLocation()
{
    const QString base = CacheFileBase(m_Path, m_fname);
    if (base.isEmpty()) {
        idx_file.clear();
        ctl_file.clear();
        return;
    }
    idx_file = base + QStringLiteral(".idx");
    ctl_file = base + QStringLiteral(".ctl");
}

} // namespace thumbctrl
