// The working folder "Temp1" of the running copy: the numbered region pictures of the draw
// objects. It lives in the user's cache folder (pictures can be large), private to the user.
#pragma once

#include <QString>

namespace enhancement::handover {

class WorkingFolder {
public:
    // The folder inside parent (the user's cache folder when empty); nothing is made yet.
    explicit WorkingFolder(const QString& parent = QString());
    // Removes the folder when this copy made it.
    ~WorkingFolder();
    WorkingFolder(const WorkingFolder&) = delete;
    WorkingFolder& operator=(const WorkingFolder&) = delete;

    // Recreates the folder empty: a plain file or a link at its place is left untouched (no
    // folder then); a folder there that is not this user's own is left alone too. True when an
    // empty private folder of this copy stands there afterwards.
    bool createTemp1Folder();
    // Removes the folder and its content when this copy made it.
    void remove();

    QString path() const { return m_path; }
    bool isOwn() const { return m_own; }
    // "<folder>/<number>.<suffix>" for the draw objects' pictures.
    QString pictureName(int number, const QString& suffix) const;

private:
    QString m_path;
    bool m_own = false;
};

} // namespace enhancement::handover
