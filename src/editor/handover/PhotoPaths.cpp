/*
 * Keeps two lists in step, the photos handed over and the path each was last saved to. Lookups and
 * saves go through the first matching entry, so a repeated photo's later entries stay unsaved.
 */
#include "editor/handover/PhotoPaths.h"

namespace editor {

void PhotoPaths::addOriginals(const QStringList& paths)
{
    for (const QString& path : paths) {
        m_originals.append(path);
        // The empty entry keeps both lists equally long, which the shared index relies on.
        m_saved.append(QString());
    }
}

QStringList PhotoPaths::m_arrSavedFilesPath() const
{
    // Fills the gaps in a copy, so m_saved still tells which photos are unsaved.
    QStringList saved = m_saved;
    for (qsizetype i = 0; i < saved.size(); ++i) {
        if (saved[i].isEmpty())
            saved[i] = m_originals[i];
    }
    return saved;
}

int PhotoPaths::indexOfOriginal(const QString& path) const
{
    return int(m_originals.indexOf(path));
}

QString PhotoPaths::savedPathOf(const QString& original) const
{
    const int index = indexOfOriginal(original);
    return index < 0 ? QString() : m_saved[index];
}

bool PhotoPaths::recordSave(const QString& original, const QString& savedTo)
{
    const int index = indexOfOriginal(original);
    if (index < 0)
        return false;
    m_saved[index] = savedTo;
    return true;
}

void PhotoPaths::clear()
{
    m_originals.clear();
    m_saved.clear();
}

} // namespace editor
