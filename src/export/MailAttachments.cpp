/*
 * Sizes the files of an e-mail export, divides them into mails and turns each mail into arguments
 * for the mail program. splitFiles makes the groups, then groupSubject and mailArguments are
 * applied to one group at a time. Nothing is kept between calls: sizes are read from the file
 * system each time. The last function empties the e-mail place on disk.
 */
#include "export/MailAttachments.h"

#include "platform/Places.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

namespace MailAttachments {

// The result is in bytes in spite of the name, which is why splitFiles works with kMegabyte.
double getFileSizeInKB(const QString& path)
{
    const QFileInfo info(path);
    return info.exists() ? double(info.size()) : 0.0;
}

double mutableArrayFileSizeInKB(const QStringList& paths)
{
    double total = 0;
    for (const QString& path : paths)
        total += getFileSizeInKB(path);
    return total;
}

std::vector<QStringList> splitFiles(const QStringList& paths, int limitMegabytes)
{
    std::vector<QStringList> groups;
    if (paths.isEmpty())
        return groups;
    const double limit = limitMegabytes * kMegabyte;
    if (mutableArrayFileSizeInKB(paths) / kMegabyte <= limitMegabytes) {
        groups.push_back(paths);
        return groups;
    }
    // With a limit of 5, files of 3, 1 and 2 MB exceed it together: 3 and 1 fit, adding 2 makes 6,
    // so the group closes as (3, 1) and (2) starts the next. The size check keeps a group from
    // being closed empty.
    QStringList group;
    for (const QString& path : paths) {
        group << path;
        if (mutableArrayFileSizeInKB(group) >= limit && group.size() > 1) {
            group.removeLast();
            groups.push_back(group);
            group = QStringList{path};
        }
    }
    if (!group.isEmpty())
        groups.push_back(group);
    return groups;
}

QString groupSubject(const QString& subject, int number, int count)
{
    // Group 2 of 3 with the subject "Album" gives "2_Album". The subject is inserted last, so a
    // "%1" typed in it stays as it is.
    return count > 1 ? QStringLiteral("%1_%2").arg(number).arg(subject) : subject;
}

QStringList mailArguments(const Mail& mail, const QStringList& files)
{
    QStringList args;
    for (const QString& cc : EmailRecipients::addresses(mail.recipients.cc))
        args << QStringLiteral("--cc") << cc;
    for (const QString& bcc : EmailRecipients::addresses(mail.recipients.bcc))
        args << QStringLiteral("--bcc") << bcc;
    // The mail program refuses an option whose text is empty: an empty subject or body is left
    // out instead.
    if (!mail.subject.isEmpty())
        args << QStringLiteral("--subject") << mail.subject;
    if (!mail.body.isEmpty())
        args << QStringLiteral("--body") << mail.body;
    for (const QString& file : files)
        args << QStringLiteral("--attach") << file;
    args << EmailRecipients::addresses(mail.recipients.to);
    return args;
}

void removeDatedFoldersLeftBehind()
{
    const QString root = platform::Places::path(platform::Place::Email);
    // An empty path would make QDir mean the working directory, whose contents would then be
    // deleted.
    if (root.isEmpty())
        return;
    // Files go as well as folders, whatever their names. System also lists links whose target is
    // gone.
    const QFileInfoList entries = QDir(root).entryInfoList(QDir::AllEntries | QDir::Hidden
                                                           | QDir::System | QDir::NoDotAndDotDot);
    for (const QFileInfo& entry : entries) {
        // A link goes itself; what it points to is not ours.
        if (entry.isSymLink() || !entry.isDir())
            QFile::remove(entry.absoluteFilePath());
        else
            QDir(entry.absoluteFilePath()).removeRecursively();
    }
}

} // namespace MailAttachments
