// Handing the photos back to the designer: "EditorfileList" with the pairs (original path, path
// saved to), the designer's launch and the notification that tells it to take them.
#pragma once

#include <QByteArray>
#include <QString>
#include <QStringList>

namespace editor {

class HandBack {
public:
    // "EditorfileList" in the per-user hand-over folder; empty when that folder cannot be made.
    static QString fileListPath();

    // The list's text in UTF-8: each original path and then the saved path at the same index,
    // each followed by "\n"; with the end mark, a last line "EOF".
    static QByteArray pairsText(const QStringList& originals, const QStringList& saved,
                                bool withEndMark);

    // Replaces the list at path with the text: the old file is removed, the new one written
    // atomically and private to the user. False when it could not be written.
    static bool writeFileList(const QString& path, const QByteArray& text);

    // onQUB:: writes every pair and the end mark, starts the designer (or brings it forward) and
    // posts "SwitchToQUBFromEditor" with the object "myObj" to the programs listening in
    // messageFolder (the per-user runtime folder when empty). False when the list could not be
    // written; the designer is then neither started nor told.
    static bool returnToDesigner(const QStringList& originals, const QStringList& saved,
                                 const QString& messageFolder = QString());
};

} // namespace editor
