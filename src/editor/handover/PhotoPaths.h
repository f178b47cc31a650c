// The photos handed over by the designer or the viewer and where each was last saved: the
// controller's m_arrOriginalFilesPath and m_arrSavedFilesPath, kept together.
#pragma once

#include <QString>
#include <QStringList>

namespace editor {

class PhotoPaths {
public:
    // Appends every path, each with no saved path yet. A photo handed over twice is listed twice:
    // the lists only grow during a run, in hand-over order.
    void addOriginals(const QStringList& paths);
    // The index of the first entry of the path in the original list (exact comparison), or -1.
    int indexOfOriginal(const QString& path) const;
    bool isHandedOver(const QString& path) const { return indexOfOriginal(path) >= 0; }
    // The path the handed-over photo was last saved to; empty when not saved or not listed.
    QString savedPathOf(const QString& original) const;
    // Records a save of a listed photo at its first entry; a photo not listed changes nothing
    // (false).
    bool recordSave(const QString& original, const QString& savedTo);

    const QStringList& m_arrOriginalFilesPath() const { return m_originals; }
    // Entry i: where photo i was last saved, the original path itself while it is not saved.
    QStringList m_arrSavedFilesPath() const;
    bool isEmpty() const { return m_originals.isEmpty(); }
    void clear();

private:
    QStringList m_originals;
    // Parallel to m_originals; an empty entry: not saved.
    QStringList m_saved;
};

} // namespace editor
