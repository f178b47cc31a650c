// "EditorfileList": the editor's hand-back to the designer, lines of UTF-8 text each ended by
// "\n", taken in pairs (original path, path saved to); the whole list ends with the line "EOF".
// Kept in the per-user scratch folder, written atomically and private (0600).
#pragma once

#include <QString>
#include <QStringList>

#include <optional>
#include <utility>
#include <vector>

namespace editor {

class EditorFileList {
public:
    static constexpr const char* kFileName = "EditorfileList";
    static constexpr const char* kEndLine = "EOF";
    // A hand-back longer than this is not read (thousands of long paths fit).
    static constexpr qint64 kMaxBytes = 4 * 1024 * 1024;

    using Pair = std::pair<QString, QString>;

    // Where the file lives: "<scratch folder>/EditorfileList"; empty when the scratch folder is
    // unusable.
    static QString path();

    // The text of one pair (after a save) or of all pairs followed by "EOF" (at the hand-back).
    // A path holding a line break cannot be written as a line: such pairs are left out.
    static QByteArray pairText(const QString& original, const QString& saved);
    static QByteArray listText(const std::vector<Pair>& pairs);

    // Replaces the file at `path` with the text, atomically and 0600; a symbolic link there is
    // replaced, not followed. False when it could not.
    static bool write(const QString& path, const QByteArray& text);
    static bool writePair(const QString& original, const QString& saved);
    static bool writeList(const std::vector<Pair>& pairs);

    // The pairs of a hand-back text as the designer reads them: (line count - 1) / 2 pairs when
    // the text ends with "EOF", every whole pair otherwise; strict UTF-8 (null for text that is
    // not). Lines are taken as they are (no trimming).
    static std::optional<std::vector<Pair>> parse(const QByteArray& text);
};

} // namespace editor
