// The photos handed over by the designer or the viewer and where each was last saved: the
// controller's m_arrOriginalFilesPath and m_arrSavedFilesPath, kept together.
#pragma once

#include <QString>
#include <QStringList>

namespace editor {

class PhotoPaths {
public:
    // Adds the paths not already listed (exact comparison), each with no saved path yet.
    void addOriginals(const QStringList& paths);
    // The index of the path in the original list (exact comparison), or -1.
    int indexOfOriginal(const QString& path) const;
    bool isHandedOver(const QString& path) const { return indexOfOriginal(path) >= 0; }
    // The path the handed-over photo was last saved to; empty when not saved or not listed.
    QString savedPathOf(const QString& original) const;
    // Records a save of a listed photo; a photo not listed changes nothing (false).
    bool recordSave(const QString& original, const QString& savedTo);

    const QStringList& m_arrOriginalFilesPath() const { return m_originals; }
    const QStringList& m_arrSavedFilesPath() const { return m_saved; }
    bool isEmpty() const { return m_originals.isEmpty(); }
    void clear();

private:
    QStringList m_originals;
    // Parallel to m_originals; an empty entry: not saved.
    QStringList m_saved;
};

} // namespace editor
