/*
 * Runs "xdg-email" once per call and turns its outcome into a text, empty for success. send looks
 * the program up anew, starts it, blocks the calling thread until it ends or the time is up, and
 * passes its error output through shortError. No state is shared between calls.
 */
#include "export/MailProgram.h"

#include <QProcess>
#include <QStandardPaths>

#include <algorithm>

namespace MailProgram {

namespace {

QString program()
{
    return QStandardPaths::findExecutable(QStringLiteral("xdg-email"));
}

// The mail program hands the message to the desktop's mail client and returns; a client that
// keeps it waiting longer is reported as a failure rather than hanging the dialog.
constexpr int kWaitMilliseconds = 120000;

} // namespace

QString shortError(const QString& errorOutput)
{
    constexpr int kLines = 3;
    constexpr int kLineLength = 200;
    const QStringList lines = errorOutput.split(QLatin1Char('\n'), Qt::SkipEmptyParts);
    QStringList kept;
    // Of 10 lines those at 7, 8 and 9 are kept; with 2 lines the start would be -1, so it is
    // raised to 0.
    for (qsizetype i = std::max<qsizetype>(0, lines.size() - kLines); i < lines.size(); ++i) {
        const QString line = lines.at(i).trimmed();
        kept << (line.size() > kLineLength ? line.left(kLineLength) + QChar(0x2026) : line);
    }
    return kept.join(QLatin1Char('\n'));
}

bool isMailerRunning()
{
    return !program().isEmpty();
}

QString send(const QStringList& arguments)
{
    const QString path = program();
    if (path.isEmpty())
        return QStringLiteral("xdg-email: not found");
    QProcess process;
    process.setProgram(path);
    process.setArguments(arguments);
    // Standard output stays out of the error text read below.
    process.setProcessChannelMode(QProcess::SeparateChannels);
    process.start();
    if (!process.waitForStarted())
        return process.errorString();
    if (!process.waitForFinished(kWaitMilliseconds)) {
        // kill does not wait for the end, so a second wait follows before the QProcess is
        // destroyed.
        process.kill();
        process.waitForFinished();
        return process.errorString();
    }
    // The exit code means something only after a normal exit, so a crash is sorted out first.
    if (process.exitStatus() != QProcess::NormalExit)
        return process.errorString();
    if (process.exitCode() != 0) {
        const QString error = shortError(QString::fromLocal8Bit(process.readAllStandardError()));
        // A failure without error output must still give a text, since an empty answer means
        // success.
        return error.isEmpty() ? QStringLiteral("xdg-email: exit status %1").arg(process.exitCode())
                               : error;
    }
    return {};
}

} // namespace MailProgram
