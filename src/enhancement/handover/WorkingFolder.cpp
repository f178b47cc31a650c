/*
 * Manages the folder "Temp1" for numbered pictures, from its creation to its removal in the
 * destructor. m_own links the two: it is set only when createTemp1Folder has made the folder, and
 * remove does nothing without it.
 */
#include "enhancement/handover/WorkingFolder.h"

#include "platform/Fs.h"

#include <QDir>
#include <QFileInfo>

#include <sys/stat.h>
#include <unistd.h>

namespace enhancement::handover {

namespace {

// A real folder (not a link) owned by this user: only such a folder is ever emptied.
bool isOwnFolder(const QString& path)
{
    struct stat facts {};
    if (::lstat(QFile::encodeName(path).constData(), &facts) != 0)
        return false;
    return S_ISDIR(facts.st_mode) && facts.st_uid == ::geteuid();
}

} // namespace

WorkingFolder::WorkingFolder(const QString& parent)
{
    const QString base = parent.isEmpty() ? platform::Fs::userCacheFolder() : parent;
    if (!base.isEmpty())
        m_path = QDir(base).filePath(QStringLiteral("Temp1"));
}

WorkingFolder::~WorkingFolder()
{
    remove();
}

bool WorkingFolder::createTemp1Folder()
{
    // Cleared first, so that after a failure below the destructor leaves the path alone.
    m_own = false;
    if (m_path.isEmpty())
        return false;
    // A link counts as existing even when its target is gone, and isOwnFolder then refuses it.
    if (platform::Fs::exists(m_path, platform::LinkMode::NoFollow)) {
        if (!isOwnFolder(m_path))
            return false;
        if (!QDir(m_path).removeRecursively())
            return false;
    }
    m_own = platform::Fs::makePrivateFolder(m_path);
    return m_own;
}

void WorkingFolder::remove()
{
    if (!m_own)
        return;
    m_own = false;
    // Checked again because the path may have come to name something else since the folder was
    // made.
    if (isOwnFolder(m_path))
        QDir(m_path).removeRecursively();
}

QString WorkingFolder::pictureName(int number, const QString& suffix) const
{
    return QStringLiteral("%1/%2.%3").arg(m_path).arg(number).arg(suffix);
}

} // namespace enhancement::handover
