// A world of its own for a program a test starts: its own HOME and XDG folders inside a temporary
// folder, so that what the program writes (preferences, projects, caches, locks and sockets) never
// reaches the test process's own private world or another test's.
#pragma once

#include "TestEnvironment.h"

#include <QDir>
#include <QDirIterator>
#include <QFile>
#include <QProcessEnvironment>
#include <QString>

#include <sys/stat.h>

namespace jorv::test {

class ProgramWorld {
public:
    ProgramWorld()
    {
        QDir root(m_root.path());
        for (const char* folder : {"home", "config", "cache", "data", "run"})
            root.mkpath(QString::fromLatin1(folder));
        ::chmod(QFile::encodeName(root.filePath("run")).constData(), 0700);
        m_environment = QProcessEnvironment::systemEnvironment();
        m_environment.insert("HOME", root.filePath("home"));
        m_environment.insert("XDG_CONFIG_HOME", root.filePath("config"));
        m_environment.insert("XDG_CACHE_HOME", root.filePath("cache"));
        m_environment.insert("XDG_DATA_HOME", root.filePath("data"));
        m_environment.insert("XDG_RUNTIME_DIR", root.filePath("run"));
    }

    const QProcessEnvironment& environment() const { return m_environment; }
    // Where the programs of this world keep their locks, sockets and hand-over files.
    QString runtimeFolder() const { return m_root.filePath("run/Jorv"); }
    // Whether a file of the programs' settings and preferences holds the text (what a program
    // noted there: a recent photo, the album last opened).
    bool hasStored(const QByteArray& text) const
    {
        QDirIterator files(m_root.filePath("config"), QDir::Files, QDirIterator::Subdirectories);
        while (files.hasNext()) {
            QFile file(files.next());
            if (file.open(QIODevice::ReadOnly) && file.readAll().contains(text))
                return true;
        }
        return false;
    }

private:
    TempDir m_root;
    QProcessEnvironment m_environment;
};

} // namespace jorv::test
