// Volume facts of the platform layer: whether a path lies on a network or a removable volume.
#include "platform/Fs.h"

#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QStringList>

#include <sys/stat.h>
#include <sys/statfs.h>
#include <sys/sysmacros.h>

#include <array>
#include <cstdint>

namespace platform {
namespace {

// statfs(2) magic numbers of the network file systems.
constexpr std::array<std::uint32_t, 8> kNetworkMagic = {
    0x6969,     // NFS
    0x517B,     // SMB
    0xFF534D42, // CIFS
    0xFE534D42, // SMB2
    0x01021997, // 9P
    0x00C36400, // Ceph
    0x5346414F, // AFS
    0x6B414653, // kAFS
};
constexpr std::uint32_t kFuseMagic = 0x65735546;

// The mount holding path: its mount point and file-system type, from the longest mount point of
// /proc/self/mountinfo that contains the path's canonical form.
struct MountFacts {
    QString mountPoint;
    QString type;
};

// mountinfo escapes blanks in paths as octal sequences ("\040").
QString unescapeMountPath(const QByteArray& field)
{
    QByteArray out;
    for (qsizetype i = 0; i < field.size(); ++i) {
        if (field[i] == '\\' && i + 3 < field.size()) {
            out.append(char(field.mid(i + 1, 3).toInt(nullptr, 8)));
            i += 3;
        } else {
            out.append(field[i]);
        }
    }
    return QFile::decodeName(out);
}

bool contains(const QString& mountPoint, const QString& path)
{
    return mountPoint == u"/" || path == mountPoint || path.startsWith(mountPoint + u'/');
}

MountFacts mountOf(const QString& path)
{
    MountFacts best;
    const QString canonical = QFileInfo(path).canonicalFilePath();
    QFile table(QStringLiteral("/proc/self/mountinfo"));
    if (canonical.isEmpty() || !table.open(QIODevice::ReadOnly))
        return best;
    // Fields: id parent major:minor root mountpoint options [optional...] - type source options.
    for (const QByteArray& line : table.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        const qsizetype dash = fields.indexOf("-");
        if (fields.size() < 5 || dash < 0 || dash + 1 >= fields.size())
            continue;
        const QString point = unescapeMountPath(fields[4]);
        if (contains(point, canonical) && point.size() >= best.mountPoint.size())
            best = {point, QString::fromUtf8(fields[dash + 1])};
    }
    return best;
}

// The "removable" flag of the block device (or of the disk of the partition) holding path.
bool deviceIsRemovable(const QString& path)
{
    struct stat info {};
    if (::stat(QFile::encodeName(path).constData(), &info) != 0)
        return false;
    const QString device
        = QStringLiteral("/sys/dev/block/%1:%2").arg(major(info.st_dev)).arg(minor(info.st_dev));
    for (const QString& flag :
         {device + QStringLiteral("/removable"), device + QStringLiteral("/../removable")}) {
        QFile file(flag);
        if (file.open(QIODevice::ReadOnly))
            return file.read(2).trimmed() == "1";
    }
    return false;
}

} // namespace

bool Fs::isNetworkVolume(const QString& path)
{
    struct statfs facts {};
    if (path.isEmpty() || ::statfs(QFile::encodeName(path).constData(), &facts) != 0)
        return false;
    const auto magic = static_cast<std::uint32_t>(facts.f_type);
    for (const std::uint32_t network : kNetworkMagic) {
        if (magic == network)
            return true;
    }
    return magic == kFuseMagic && mountOf(path).type == u"fuse.sshfs";
}

bool Fs::isRemovableVolume(const QString& path)
{
    if (path.isEmpty() || !exists(path))
        return false;
    const QString point = mountOf(path).mountPoint;
    if (point.startsWith(u"/media/") || point.startsWith(u"/run/media/"))
        return true;
    return deviceIsRemovable(path);
}

} // namespace platform
