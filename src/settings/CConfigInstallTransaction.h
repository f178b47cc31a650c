// Puts staged configuration folders and files in place of the live ones, all or nothing.
#pragma once

#include <QString>

#include <utility>
#include <vector>

// Each install() moves the live entry of that name (file or folder, if any) into the backup
// folder and the staged one into its place; rollback() undoes every install in reverse order. All
// three folders must be on the same file system (moves are renames). The backups are left in the
// backup folder after a commit; the caller removes that folder.
class CConfigInstallTransaction {
public:
    CConfigInstallTransaction(QString liveFolder, QString backupFolder);
    ~CConfigInstallTransaction();
    CConfigInstallTransaction(const CConfigInstallTransaction&) = delete;
    CConfigInstallTransaction& operator=(const CConfigInstallTransaction&) = delete;

    // What an install may replace: a staged file never replaces a folder (the folders beside the
    // programs are not the package's to remove); a staged folder replaces whatever is there.
    enum class Replaces { FileOnly, Anything };

    // Replaces liveFolder/name by stagedPath. False when the live entry may not be replaced or a
    // move failed (nothing of this call stays changed).
    bool install(const QString& stagedPath, const QString& name, Replaces replaces);
    // Keeps every install; without it the destructor rolls back.
    void commit() { m_committed = true; }
    void rollback();

private:
    struct Step {
        QString live;
        QString backup; // empty when nothing was there before
    };

    QString m_live;
    QString m_backup;
    std::vector<Step> m_steps;
    bool m_committed = false;
};
