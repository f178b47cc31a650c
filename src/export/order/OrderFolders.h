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

// Whether name is one of the files an export writes into its folder: "order.txt", or a page
// file as the run names it, the localized "IDS_PAGE", the page number of three or more digits
// and ".jrv", with the "_<n>" the run adds when that name is taken and the "_A" or "_B" of a
// split page. Everything else in an export folder is the user's.
bool isExportFile(const QString& name);

// Makes folder ready for an export: created when missing (a symbolic link in its place is
// removed, never followed, and a real folder made), the files an earlier export left in it
// (isExportFile) removed, anything else left as it is. False when no folder can be had there,
// a file of that name say, which then stays untouched.
bool prepareExportFolder(const QString& folder);
// Removes the files an export wrote into folder (isExportFile), then the folder itself when it
// is a real folder (not a link) whose name ends with "_export" and nothing else is left in it.
// True when the folder is gone.
bool removeExportFolder(const QString& folder);

// The staging folder "DRFolder" (per-user, private) and the order folder "Jorv Order" in it.
QString stagingFolder();
QString orderFolder();
// Empties the order folder and fills it with the files the export wrote into exportFolder
// (isExportFile; hard links where the file system allows, copies otherwise), or with a folder of
// them named subfolder. What else the user keeps in the export folder stays off the disc. The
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
