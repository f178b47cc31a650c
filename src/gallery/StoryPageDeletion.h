// A page deleted from the storyboard with everything the album kept of it: the page itself with
// its name and photo count, its place, its entries in the album's file lists, its template
// indication, its share of the album's page count, and its page file and side file moved to a
// private scratch folder, so that the deletion can be taken back and done again. GUI thread only.
#pragma once

#include "QUBArchiving/CAlbumManager.h"

#include <QStringList>
#include <QTemporaryDir>

#include <memory>

class IStoryBoardHost;

class StoryPageDeletion {
public:
    // Deletes the album's page at the index: the files its canvas and objects use leave the
    // album's file lists (asked of the host), its template indication goes, the page leaves the
    // album and the album's page count loses pagesLeaving; then the album file is saved. With
    // keep the page's files are set aside for putBack (an edited open page is saved first);
    // otherwise, or when they cannot be set aside, they are removed. Null for an index that is
    // not valid.
    static std::unique_ptr<StoryPageDeletion> run(CAlbumManager& album, IStoryBoardHost& host,
                                                  int index, int pagesLeaving, bool keep);
    // A deletion still in effect takes the files it set aside with it.
    ~StoryPageDeletion();
    StoryPageDeletion(const StoryPageDeletion&) = delete;
    StoryPageDeletion& operator=(const StoryPageDeletion&) = delete;

    // The page's files were set aside and the page can be put back.
    bool canPutBack() const { return m_aside && m_taken.page != nullptr; }
    // Puts the page back with its files before the page that followed it (at its old place when
    // that page is gone) and saves the album file. False, changing nothing, when the page is in
    // the album or its files cannot go back.
    bool putBack(CAlbumManager& album);
    // Deletes the put-back page again, wherever it lies now, as run did with keep. False when it
    // is not a page of the album.
    bool deleteAgain(CAlbumManager& album, IStoryBoardHost& host);

private:
    StoryPageDeletion(int index, int pagesLeaving);
    // Drops what the page uses from the album's file lists, noting the entries that went.
    void forgetPageFiles(CAlbumManager& album, IStoryBoardHost& host);
    // The steps of a deletion after the file lists: template indication, files, page, count.
    void takeOut(CAlbumManager& album, bool keep);
    // The page file and side file of the album's page at the index.
    QStringList filesOf(const CAlbumManager& album, int index) const;
    // Moves the files between their place and the scratch folder; a file that is not there is
    // skipped. False when one could not be moved (what moved is moved back).
    bool moveFiles(const QStringList& files, bool aside);
    QString asidePath(const QString& file) const;

    int m_index;
    int m_pagesLeaving;
    QString m_pageExtension;
    CAlbumManager::TakenPage m_taken;
    // The page while it is in the album again (after putBack); identity only.
    const CActiveAlbumPage* m_page = nullptr;
    // The page that followed it, where putBack puts it back; identity only.
    const CActiveAlbumPage* m_next = nullptr;
    QString m_templateIndication;
    QStringList m_fileEntries;
    QStringList m_photoEntries;
    std::unique_ptr<QTemporaryDir> m_aside;
};
