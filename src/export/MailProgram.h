// The desktop's mail program as the e-mail dialog reaches it: "xdg-email" found on PATH and
// started with an argument vector (never through a shell), one call per mail.
#pragma once

#include <QString>
#include <QStringList>

namespace MailProgram {

// isMailerRunning: whether "xdg-email" can be started.
bool isMailerRunning();

// Starts "xdg-email" with the arguments and waits for it. Answers an empty text when it ran and
// exited with 0; otherwise what went wrong (its error output when it has one).
QString send(const QStringList& arguments);

} // namespace MailProgram
