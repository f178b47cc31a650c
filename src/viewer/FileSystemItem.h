// A row of the viewer's folder tree: a folder whose sub-folders are read on first use.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <optional>
#include <vector>

namespace viewer {

// A mounted file system the tree lists under "Volumes".
struct Volume {
    QString name; // the row's text
    QString path; // its mount point
};

class FileSystemItem {
public:
    // The mounted file systems: the root and the user's media mounts. Tests hand in their own.
    using VolumeSource = std::function<std::vector<Volume>()>;

    FileSystemItem(const QString& path, FileSystemItem* parent);
    ~FileSystemItem();
    FileSystemItem(const FileSystemItem&) = delete;
    FileSystemItem& operator=(const FileSystemItem&) = delete;

    // The two top rows, "Volumes" and "Desktop", made on first use and kept.
    static const std::vector<FileSystemItem*>& rootArray();
    // Rebuilds the roots with another volume list (tests; nothing else may hold items then).
    static void resetRoots(VolumeSource volumes, const QString& desktop = QString());
    static std::vector<Volume> mountedVolumes();

    const QString& relativePath() const { return m_relativePath; }
    FileSystemItem* parent() const { return m_parent; }
    QString fullPath() const;
    // −1 for a row that is no readable folder, else the number of sub-folders (read when needed).
    int numberOfChildren();
    FileSystemItem* childAtIndex(int n);
    // Position of child among the children; −1 when it is none of them.
    int indexOf(const FileSystemItem* child) const;
    // Reads the children when not yet read (the listing then holds the new folder already);
    // nothing for a row that is no folder or that has a child of the same name.
    void addChild(std::unique_ptr<FileSystemItem> item);
    // Forgets the children read (they are read again on next use).
    void removeChildren();
    // The rows a reading of the folder lists now, as new items without a parent (every directory
    // and mount point by its kind; the mounts for the "Volumes" row); nothing when the row is no
    // readable folder. The row itself is left as it is.
    std::optional<std::vector<std::unique_ptr<FileSystemItem>>> readListing() const;
    // A reading again, row by row, so that the rows kept stay the same items: drops child n,
    // appends new children (this row their parent; the row counts as read), or marks the row as
    // no folder.
    void removeChildAt(int n);
    void appendChildren(std::vector<std::unique_ptr<FileSystemItem>> items);
    void markNotAFolder();
    // "Folder", "Volume", "-unknown kind-" (not a folder) or "-error getting kind-" (missing).
    static QString kindOfPath(const QString& path);
    // The components by which the tree reaches a folder: "/", "Volumes", the name of the volume
    // that holds it (the longest mount point it lies in) and the path's components below that
    // mount point. Empty when no volume holds it.
    static QStringList treeComponents(const QString& path);

private:
    enum class State { NotRead, Read, NotAFolder };
    void readChildren();
    // firstListing: the first reading of a row, which leaves out a folder named "Volumes".
    std::optional<std::vector<std::unique_ptr<FileSystemItem>>> listing(bool firstListing) const;
    std::vector<QString> listFolders() const;

    QString m_relativePath;
    FileSystemItem* m_parent = nullptr;
    // A volume's and the desktop's row name a folder that lies elsewhere.
    std::optional<QString> m_absolutePath;
    // The "Volumes" row lists mounts rather than a folder.
    bool m_isVolumeList = false;
    State m_state = State::NotRead;
    std::vector<std::unique_ptr<FileSystemItem>> m_children;
};

} // namespace viewer
