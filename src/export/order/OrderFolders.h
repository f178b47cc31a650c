// The folders of an order export: the export root and the project's export folder, the disc
// order's staging and order folders, and the copy of an export into the order folder.
#pragma once

#include <QString>

namespace OrderFolders {

// The default export root "Export" (a per-user folder, private to the user: it receives the
// customer's address in "order.txt"); created when missing. Empty when it cannot be made.
QString exportRoot();
// "<folder>/<project>_export".
QString projectExportFolder(const QString& folder, const QString& project);
// The default project export folder, inside exportRoot().
QString defaultProjectExportFolder(const QString& project);

// Removes folder with its content when present and creates it empty. A symbolic link in its
// place is removed, never followed. True when an empty folder is there afterwards.
bool recreateFolder(const QString& folder);
// Removes folder with its content when it is a real folder (not a link) whose name ends with
// "_export"; anything else is left alone. True when it was removed.
bool removeExportFolder(const QString& folder);

// The staging folder "DRFolder" (per-user, private) and the order folder "Jorv Order" in it.
QString stagingFolder();
QString orderFolder();
// Empties the order folder and fills it with the content of exportFolder (hard links where the
// file system allows, copies otherwise), or with a folder of that content named subfolder. The
// subfolder's name comes from the order server: anything but one plain name is refused. False
// when something could not be copied or the name was refused; failure, when given, then gets the
// reason (the first file that could not be copied and why).
bool fillOrderFolder(const QString& exportFolder, const QString& subfolder = {},
                     QString* failure = nullptr);
// A name that stays one folder inside the order folder: not empty, no "/", not "." or "..".
bool isPlainName(const QString& name);
// Removes the order folder with its content.
void removeOrderFolder();

} // namespace OrderFolders
