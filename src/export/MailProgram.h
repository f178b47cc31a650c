// The desktop's mail program as the e-mail dialog reaches it: "xdg-email" found on PATH and
// started with an argument vector (never through a shell), one call per mail.
#pragma once

#include <QString>
#include <QStringList>

namespace MailProgram {

// isMailerRunning: whether "xdg-email" can be started.
bool isMailerRunning();

// The end of the program's error output as a message shows it: its last three lines, each cut
// to 200 characters (the tool lists every browser it tried and the whole mail address before the
// line that says why).
QString shortError(const QString& errorOutput);

// Starts "xdg-email" with the arguments and waits for it. Answers an empty text when it ran and
// exited with 0; otherwise what went wrong (the end of its error output when it has one).
QString send(const QStringList& arguments);

} // namespace MailProgram
