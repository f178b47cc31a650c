// The one-time offer to move the "Projects" folder an earlier build kept beside the programs into
// the per-user data folder, where albums are kept now.
#pragma once

#include <QString>
#include <QStringList>

class CProfileStore;

// GUI thread only (asks through alerts). Nothing is ever deleted: an album is renamed into the new
// folder, or copied there when the two lie on different file systems, and then the original stays.
class ProjectsFolderMove {
public:
    // What moveEntries did.
    struct Outcome {
        QStringList moved;
        QStringList copied;
        // Names the new folder already holds, or that could be neither moved nor copied.
        QStringList left;
    };

    // The profile must outlive the object.
    explicit ProjectsFolderMove(CProfileStore& profile);

    // Asks once whether to move the old folder's albums, when that folder exists and holds any;
    // the answer is remembered ("Preferences"/"OldProjectsOffered"), so a "No" is final. On "Yes"
    // moves them, points the album path and the recent album that named the old folder at the new
    // one, and tells what stayed behind. True when the question was asked.
    bool offer(const QString& oldFolder, const QString& newFolder);

    // Moves every entry of from whose name is free in to (made when missing).
    static Outcome moveEntries(const QString& from, const QString& to);

private:
    void repointProfile(const QString& oldFolder, const QString& newFolder);

    CProfileStore& m_profile;
};
