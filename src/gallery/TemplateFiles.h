// The template collections on disk: category folders and their titles, the names the user types
// for categories and favourites, and the copies of template files between categories.
// Plain functions without widgets; any thread.
#pragma once

#include <QString>
#include <QStringList>

namespace gallery::templates {

// The extension of template files, without its dot.
inline constexpr const char* kExtension = "xtp";

// A typed category or favourite name is one plain path component: not empty, no "/" or NUL,
// not "." or "..", no leading ".", at most 255 bytes in UTF-8.
bool isPlainName(const QString& name);

// The file name of a typed favourite name: the name with the extension text appended (the text
// of "IDS_TEMPLATEFILE_EXT", ".xtp"), unless the name already ends with that extension (compared
// ignoring case).
QString chkFile(const QString& typed, const QString& extensionText);

// The title a category folder is listed under: its name without a leading "@".
QString categoryTitle(const QString& folderName);

// The category titles of the collection folders given (the shipped twin first): every immediate
// sub-folder of each is one category, the same folder name in two twins is listed once. Sorted
// without regard to case (then by the exact name), so the remembered index is stable.
QStringList listCategoryTitles(const QStringList& collectionFolders);

// The folder of the category with that title: in each collection folder in turn (the last one
// first: the per-user twin holds additions and updates), the folder of that name, else the folder
// of "@" and that name. Empty when none exists or the title is not a plain name.
QString categoryFolder(const QStringList& collectionFolders, const QString& title);

// Where a template pasted into folder lands when its copy already lies there: "Copy of <name>"
// (the format text given, "%@" standing for the file name), then "Copy of <base> (2).<ext>",
// (3), ... for the first name that is free.
QString copyDestination(const QString& folder, const QString& fileName, const QString& copyFormat);

// Copies the regular template file at source onto destination in the same step: the bytes go to
// a temporary file beside destination that is renamed over it, so a failed copy leaves the
// destination as it was. Refused: a source that is not an existing regular ".xtp" file, a
// destination outside folder or not a ".xtp" file in it. False with the reason in *error.
bool copyTemplateFile(const QString& source, const QString& destination, const QString& folder,
                      QString* error = nullptr);

// True when path names an entry directly inside folder (after resolving "." and "..").
bool isDirectlyInside(const QString& folder, const QString& path);

} // namespace gallery::templates
