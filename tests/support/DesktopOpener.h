// A stand-in for the desktop's opener of files ("xdg-open"), first on PATH while it lives: it
// records the arguments of each call, one a line, for the test to read (opened()).
#pragma once

#include <QByteArray>
#include <QFile>
#include <QString>
#include <QTemporaryDir>

namespace jorv::test {

class FakeDesktopOpener {
public:
    FakeDesktopOpener()
        : m_path(qgetenv("PATH"))
    {
        const QString script = m_bin.filePath(QStringLiteral("xdg-open"));
        QFile file(script);
        if (file.open(QIODevice::WriteOnly))
            file.write(QStringLiteral("#!/bin/sh\nprintf '%s\\n' \"$@\" >> '%1'\n")
                           .arg(m_bin.filePath(QStringLiteral("opened.txt")))
                           .toUtf8());
        file.close();
        file.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_bin.path().toUtf8() + ':' + m_path);
    }
    ~FakeDesktopOpener() { qputenv("PATH", m_path); }
    FakeDesktopOpener(const FakeDesktopOpener&) = delete;
    FakeDesktopOpener& operator=(const FakeDesktopOpener&) = delete;

    // The arguments of every call so far, one a line; empty before the first.
    QByteArray opened() const
    {
        QFile file(m_bin.filePath(QStringLiteral("opened.txt")));
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

private:
    QTemporaryDir m_bin;
    QByteArray m_path;
};

} // namespace jorv::test
