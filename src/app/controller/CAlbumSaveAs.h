// The file work of the album's Save As: where the panel opens, which folder is the album's own page
// folder, and copying the page files into the new album folder.
#pragma once

#include <QString>
#include <QStringList>

class CAlbumManager;

class CAlbumSaveAs {
public:
    // The album still lies in the per-user folder of new albums (it was never saved).
    static bool isNeverSaved(const CAlbumManager& album);
    // The album folder of an album file: its path without the extension.
    static QString albumFolderOf(const QString& albumFile);
    // The folder is an album's own page folder: a real folder (not a link) that holds only page,
    // side and template files, as plain files. A missing folder is not one.
    static bool isOwnPageFolder(const QString& folder);
    // Removes an album's own page folder (see isOwnPageFolder); false, touching nothing, for any
    // other folder.
    static bool removeOwnPageFolder(const QString& folder);
    // Removes an album: its album file and its own page folder (a folder holding anything else
    // stays).
    static void removeAlbum(const QString& albumFile);
    // Copies each plain file of the old folder (no sub-folders, no links) under its name into the
    // new folder, replacing a file of that name; the files written are added to written. False
    // when a copy failed (that file is missing); a missing old folder has nothing to copy.
    static bool copyPageFiles(const QString& oldFolder, const QString& newFolder,
                              QStringList& written);
    // Every plain file of the old folder (no sub-folders, no links) lies in the new folder under
    // its name with its size: the copy is whole. True for a missing old folder.
    static bool holdsCopiesOf(const QString& oldFolder, const QString& newFolder);

    // The copy of a Save As is made in a hidden folder beside the album folder (".<name>.saving",
    // a number added while that is taken) and put in place only when whole: a Save As that is
    // killed leaves no album folder with some of the pages in it. Makes the folder (0777 masked by
    // the umask); empty text when none could be made.
    static QString makeStagingFolder(const QString& folder);
    // Puts the staged page files in place: the staging folder becomes the album folder when there
    // is none, else each file moves into it, replacing a file of its name (the files moved are
    // added to moved). False when something could not be moved.
    static bool putInPlace(const QString& staging, const QString& folder, QStringList& moved);
    // What a Save As that never ended left: the staging folder it made, and the album folder it
    // made (empty text when it made none) while the album file beside it was never written. Only
    // these very folders, and only while they are own page folders; nothing else is touched.
    static void removeUnfinished(const QString& staging, const QString& madeFolder,
                                 const QString& albumFile);
};
