// All-or-nothing replacement of configuration folders and files by renames.
#include "settings/CConfigInstallTransaction.h"

#include "settings/SettingsLog.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstring>

namespace {

// Swaps staged files and folders into the live folder and can undo the swaps. install moves the
// present entry to the backup folder, moves the staged one in and records the step; the destructor
// rolls recorded steps back unless the transaction was committed.
bool exists(const QString& path)
{
    // A dangling link is still an entry that has to move aside.
    return QFileInfo(path).exists() || QFileInfo(path).isSymLink();
}

bool move(const QString& from, const QString& to)
{
    // rename cannot cross file systems, so the staged, live and backup folders must share one.
    if (std::rename(QFile::encodeName(from).constData(), QFile::encodeName(to).constData()) == 0)
        return true;
    qCWarning(lcSettings) << "Cannot move" << from << "to" << to << std::strerror(errno);
    return false;
}

void removeEntry(const QString& path)
{
    const QFileInfo info(path);
    // isDir follows links, so a link is removed as a file and its target folder keeps its
    // contents.
    if (info.isDir() && !info.isSymLink())
        QDir(path).removeRecursively();
    else
        QFile::remove(path);
}

} // namespace

CConfigInstallTransaction::CConfigInstallTransaction(QString liveFolder, QString backupFolder)
    : m_live(std::move(liveFolder))
    , m_backup(std::move(backupFolder))
{
}

CConfigInstallTransaction::~CConfigInstallTransaction()
{
    if (!m_committed)
        rollback();
}

bool CConfigInstallTransaction::install(const QString& stagedPath, const QString& name,
                                        Replaces replaces)
{
    Step step{m_live + QLatin1Char('/') + name, QString()};
    if (replaces == Replaces::FileOnly && QFileInfo(step.live).isDir()) {
        qCWarning(lcSettings) << "A folder stands where the update puts a file:" << step.live;
        return false;
    }
    if (exists(step.live)) {
        step.backup = m_backup + QLatin1Char('/') + name;
        if (!move(step.live, step.backup))
            return false;
    }
    if (!move(stagedPath, step.live)) {
        // This step is not recorded yet, so rollback would not restore the old entry.
        if (!step.backup.isEmpty())
            move(step.backup, step.live);
        return false;
    }
    m_steps.push_back(std::move(step));
    return true;
}

void CConfigInstallTransaction::rollback()
{
    for (auto it = m_steps.rbegin(); it != m_steps.rend(); ++it) {
        // The installed entry goes first, since rename cannot replace a non-empty folder. An empty
        // backup means nothing stood there before.
        removeEntry(it->live);
        if (!it->backup.isEmpty())
            move(it->backup, it->live);
    }
    m_steps.clear();
}
