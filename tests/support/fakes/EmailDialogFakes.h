// Stand-ins around the e-mail dialog: the export run in e-mail mode, driven by the test (it writes
// pictures of given sizes into the dialog's dated folder and ends the run as the controller
// does), and a mail program on PATH that records each call's arguments.
#pragma once

#include "export/EmailRunHost.h"

#include "export/ExportParts.h"

#include <QDir>
#include <QFile>
#include <QTemporaryDir>

#include <vector>

namespace jorv::test::email {

class FakeEmailRun final : public IEmailRunHost {
public:
    void exportPages(IExportDialog* dialog) override
    {
        ++runsStarted;
        m_dialog = dialog;
        folder = dialog->fields().filePath;
        dialog->setStopShown(true);
    }
    void setExportEmail(bool waterMark) override
    {
        exportEmail = true;
        this->waterMark = waterMark;
    }
    QStringList writtenFiles() override { return written; }
    void clearWrittenFiles() override { written.clear(); }

    // Writes one picture per size ("Page1.jpg", ...) and ends the run with its completion, told
    // how the run ended (IExportDialog::EmailRunEnd).
    void finish(const std::vector<qint64>& sizes, int end = IExportDialog::EmailPagesWritten)
    {
        for (std::size_t i = 0; i < sizes.size(); ++i) {
            const QString path = folder + QStringLiteral("/Page%1.jpg").arg(i + 1);
            QFile file(path);
            if (file.open(QIODevice::WriteOnly))
                file.write(QByteArray(sizes[i], char('a' + i)));
            written << path;
        }
        m_dialog->onUpdateExport(0, 0);
        m_dialog->onThreadCompleteEMail(0, end);
    }

    int runsStarted = 0;
    bool exportEmail = false;
    bool waterMark = false;
    QString folder;
    QStringList written;

private:
    IExportDialog* m_dialog = nullptr;
};

// "xdg-email" first on PATH while the object lives: each call's arguments are written, NUL after
// each, to call-<n> in its folder, and each attached file is copied beside them (the attachments
// may go once the call has returned); it exits with the status given.
class FakeMailProgram {
public:
    explicit FakeMailProgram(int exitStatus = 0)
        : m_oldPath(qgetenv("PATH"))
    {
        QFile script(m_dir.filePath(QStringLiteral("xdg-email")));
        if (script.open(QIODevice::WriteOnly)) {
            script.write(
                "#!/bin/sh\n"
                "dir=$(dirname \"$0\")\n"
                "n=$(ls \"$dir\" | grep -c '^call-')\n"
                "printf '%s\\0' \"$@\" > \"$dir/call-$((n + 1))\"\n"
                "prev=\n"
                "for a in \"$@\"; do\n"
                "  [ \"$prev\" = --attach ] && cp -- \"$a\" \"$dir/attached-$((n + 1))-${a##*/}\"\n"
                "  prev=$a\n"
                "done\n");
            script.write(exitStatus != 0 ? QByteArray("echo 'no mail client' >&2\nexit ")
                                 + QByteArray::number(exitStatus) + "\n"
                                         : QByteArray("exit 0\n"));
        }
        script.close();
        script.setPermissions(QFile::ReadOwner | QFile::WriteOwner | QFile::ExeOwner);
        qputenv("PATH", m_dir.path().toLocal8Bit() + ':' + m_oldPath);
    }
    ~FakeMailProgram() { qputenv("PATH", m_oldPath); }
    FakeMailProgram(const FakeMailProgram&) = delete;
    FakeMailProgram& operator=(const FakeMailProgram&) = delete;

    // The recorded calls in order, each its argument vector.
    std::vector<QStringList> calls() const
    {
        std::vector<QStringList> out;
        for (int n = 1;; ++n) {
            QFile file(m_dir.filePath(QStringLiteral("call-%1").arg(n)));
            if (!file.open(QIODevice::ReadOnly))
                return out;
            QStringList args;
            for (const QByteArray& arg : file.readAll().split('\0'))
                args << QString::fromUtf8(arg);
            args.removeLast();
            out.push_back(args);
        }
    }

    // The copy of a file attached to the call (from 1), by its file name, as the call saw it.
    QString attached(int call, const QString& fileName) const
    {
        return m_dir.filePath(QStringLiteral("attached-%1-%2").arg(call).arg(fileName));
    }

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

// No "xdg-email" reachable while the object lives: PATH holds only an empty folder.
class NoMailProgram {
public:
    NoMailProgram()
        : m_oldPath(qgetenv("PATH"))
    {
        qputenv("PATH", m_dir.path().toLocal8Bit());
    }
    ~NoMailProgram() { qputenv("PATH", m_oldPath); }
    NoMailProgram(const NoMailProgram&) = delete;
    NoMailProgram& operator=(const NoMailProgram&) = delete;

private:
    QTemporaryDir m_dir;
    QByteArray m_oldPath;
};

} // namespace jorv::test::email
