// The rules of the viewer's file commands that need no window: refused characters, names of
// pasted copies, the find pattern, new folder names and the question to the designer.
#pragma once

#include "platform/PictureInUseQuestion.h"

#include <QString>
#include <QStringList>

#include <vector>

namespace viewer {

// The characters a new file name may not hold: backslash * / : ? < > |.
inline constexpr const char* kRefusedCharacters = "\\*/:?<>|";
// The own formats' first password, with which the viewer reads and writes JRV pictures.
inline constexpr const char* kJrvPassword = "Tq3#wLmB";
// The designer's bundle identifier: its running check and its message socket.
inline constexpr const char* kDesignerIdentifier = "com.Jorv.Qubalo";
// How long the viewer waits for the designer's answer.
inline constexpr int kDesignerAnswerMs = 2000;

bool hasRefusedCharacter(const QString& name);
// This user may write the file (the permission, not the folder's).
bool isWritableByUser(const QString& path);
// A new folder's name: not empty, no "/", no NUL, none of the refused characters, not "." or
// "..", so the folder is made inside the current one.
bool isValidNewFolderName(const QString& name);

// The name a pasted file gets in the destination: its own, else "COPY_OF_2" with it, else
// "COPY_OF_1" with 2, 3, ... and it, the first that does not exist there.
QString pasteTargetName(const QString& destination, const QString& fileName);
QString copyOfName(const QString& fileName);
QString copyOfName(int number, const QString& fileName);

// Puts a pasted file at target, a name free in its folder. A move is a rename that never
// replaces a file; where it cannot be one (another file system) the file is copied and the
// source removed once the copy is complete. Anything else is copied. A copy gets its name only
// once it is complete, so a failed one (a full disk) leaves nothing at target and the source as
// it was. False when the file did not arrive at target.
bool pasteFile(const QString& source, const QString& target, bool move);

// Matches name against a pattern of * (any run) and ? (one character), ignoring case; every
// other character is literal.
bool matchesWildcard(const QString& name, const QString& pattern);

// Whether the program of the bundle identifier runs for this user (folder: the per-user runtime
// folder when empty).
bool isApplicationRunning(const QString& identifier, const QString& folder = QString());

// What the designer says about a picture.
using DesignerAnswer = platform::PictureInUseQuestion::Use;
// Asks the running designer whether the pictures are in use by its open album
// (platform::PictureInUseQuestion::ask), all within one wait of kDesignerAnswerMs. One answer per
// path, in order. Blocking: call it away from the GUI thread while the designer may run.
std::vector<DesignerAnswer> askDesigner(const QStringList& paths,
                                        const QString& folder = QString());

} // namespace viewer
