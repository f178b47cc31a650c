// The attachments of an e-mail export: their sizes as the file system has them now, the division
// into groups below the size limit (one mail each) and the mail program's argument vector of one
// group.
#pragma once

#include "export/EmailRecipients.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace MailAttachments {

constexpr double kMegabyte = 1048576.0;
// iRestrictedSize: the limit of one attachment and of one mail, in megabytes.
constexpr int kRestrictedSize = 5;

// getFileSizeInKB: the size in bytes, 0 when the file cannot be examined.
double getFileSizeInKB(const QString& path);
// mutableArrayFileSizeInKB: the sum for the list.
double mutableArrayFileSizeInKB(const QStringList& paths);

// splitFiles: in order, groups whose total stays below the limit; a list of at most the limit is
// one group. Every file must be below the limit.
std::vector<QStringList> splitFiles(const QStringList& paths, int limitMegabytes = kRestrictedSize);

// One mail as the dialog sends it.
struct Mail {
    EmailRecipients::Recipients recipients;
    QString subject;
    QString body;
};

// The subject of group number (from 1) of count groups: "n_" before the subject when there are
// several.
QString groupSubject(const QString& subject, int number, int count);

// The mail program's arguments: "--cc" and "--bcc" per address, "--subject", "--body", "--attach"
// per file, then the To addresses. Every text stays one argument; To addresses start with a
// letter (the rule), so none can be taken for an option.
QStringList mailArguments(const Mail& mail, const QStringList& files);

// Removes every dated folder of the e-mail place: those of a designer that ended without closing
// its e-mail dialog. For the designer's start, before a dialog of its own has made one.
void removeDatedFoldersLeftBehind();

} // namespace MailAttachments
