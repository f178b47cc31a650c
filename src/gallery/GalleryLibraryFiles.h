// The file operations of a gallery window on its library folders: Copy, Cut and Paste between
// category folders, Delete and the quarter turns. Files the open album uses are protected from
// Cut, Delete and turning. Nothing of it is undoable. GUI thread.
#pragma once

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace gallery {

// The thumbnail window the operations work in: the gallery view or the big window.
class ILibraryWindow {
public:
    virtual ~ILibraryWindow() = default;
    // The full paths of the selected thumbnails, in index order.
    virtual QStringList selectedFiles() const = 0;
    // The selection-order list and an item's file.
    virtual std::vector<int> chosenItems() const = 0;
    virtual QString itemPath(int index) const = 0;
    // The current category's folder (the paste target); empty without a current category.
    virtual QString categoryFolder() const = 0;
    // The folder the thumbnail list shows, loaded anew.
    virtual QString currentFolder() const = 0;
    virtual void showFolder(const QString& folder) = 0;
    virtual void clearChosen() = 0;
    // The item's thumbnail rebuilt from its file; the item deselected (which takes it off the
    // selection-order list).
    virtual void refreshItem(int index) = 0;
    virtual void deSelectItem(int index) = 0;
    // The thumbnails of files the album uses are marked again (refreshRedIndicatorsCtrl).
    virtual void markUsedFiles() = 0;
};

class GalleryLibraryFiles {
public:
    // Where the window's messages differ: the gallery view or the big window.
    enum class Window { GalleryView, BigWindow };
    // iCutCopy.
    enum CutCopy { kNone = 0, kCut = 1, kCopy = 2 };
    // Whether the open album uses a file; null (or always false) without an open album.
    using UsedTest = std::function<bool(const QString& path)>;

    GalleryLibraryFiles(ILibraryWindow& window, Window kind, UsedTest used);

    // onCopyPhotos: every selected file staged (generateCopyFileList).
    void onCopyPhotos();
    // onCutPhotos: the selected files the album does not use staged; the used ones counted and
    // reported.
    void onCutPhotos();
    // onPastePhotos: the staged regular files copied into the current category's folder, never
    // over an existing file (a taken name gets the "COPY_OF" names); after a cut every file
    // copied counts as moved and its source is deleted when possible.
    void onPastePhotos();
    // deletePhoto: the selected regular files (links as links) that the album does not use,
    // after the user's Yes.
    void deletePhoto();
    // rotateCW90 / rotateCCW90: the chosen files turned a quarter turn in selection order,
    // refused as a whole when the album uses one of them.
    void rotate(bool clockwise);

    bool hasStagedFiles() const { return !lstFiles2Copy.isEmpty(); }
    const QStringList& stagedFiles() const { return lstFiles2Copy; }
    int cutCopy() const { return iCutCopy; }

    // Decodes the picture file, turns it a quarter turn, encodes it at quality 100 in its own
    // format and replaces the file atomically. False, with the file byte-identical, when it does
    // not decode or cannot be saved.
    static bool rotateFile(const QString& path, bool clockwise);
    // The first free name of target/name: the name itself, "COPY_OF" + name, then
    // "COPY_OF_1" " k " "COPY_OF_2" + name for k = 2, 3, ...
    static QString freeName(const QString& folder, const QString& name);

private:
    bool isUsed(const QString& path) const { return m_used && m_used(path); }
    void generateCopyFileList();
    // Copies one staged file into the folder; true when it landed there (under any name).
    static bool copyInto(const QString& source, const QString& folder);
    // Cut paste: the sources of the moved files removed; the message of those that stayed.
    QString removeMovedSources(const QStringList& moved);
    bool anyChosenUsed(int& usedCount) const;
    static void showMessage(const QString& text);

    ILibraryWindow& m_window;
    Window m_kind;
    UsedTest m_used;
    int iCutCopy = kNone;
    QStringList lstFiles2Copy;
    QStringList lstReadOnlyFiles;
};

} // namespace gallery
