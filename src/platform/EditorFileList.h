// "EditorfileList": the photo editor's answer to the designer, lines of UTF-8 text each ended by
// "\n", taken in pairs (original path, path saved to); the whole list ends with the line "EOF".
// After each save the editor writes that one pair, at the hand-back every pair and "EOF"; the
// designer takes (reads and removes) it when told.
#pragma once

#include <QByteArray>
#include <QString>

#include <optional>
#include <utility>
#include <vector>

namespace platform {

class EditorFileList {
public:
    static constexpr const char* kFileName = "EditorfileList";
    static constexpr const char* kEndLine = "EOF";

    using Pair = std::pair<QString, QString>;

    // The list in folder (the per-user hand-over folder when empty).
    static QString path(const QString& folder = QString());

    // The text of one pair (after a save) or of all pairs followed by "EOF" (at the hand-back).
    // A path holding a line break cannot be written as a line: such pairs are left out.
    static QByteArray pairText(const QString& original, const QString& saved);
    static QByteArray listText(const std::vector<Pair>& pairs);

    // Replace the list in folder with one pair, or with every pair and "EOF". False when it could
    // not be written (or the pair cannot be a line).
    static bool writePair(const QString& original, const QString& saved,
                          const QString& folder = QString());
    static bool writeList(const std::vector<Pair>& pairs, const QString& folder = QString());

    // The pairs of a list's text: (line count - 1) / 2 pairs when the text ends with "EOF", every
    // whole pair otherwise; strict UTF-8 (nothing for text that is not). Lines are taken as they
    // are (no trimming).
    static std::optional<std::vector<Pair>> parse(const QByteArray& text);
    // Reads and removes the list in folder; nothing when there was none or it could not be read.
    static std::optional<std::vector<Pair>> take(const QString& folder = QString());
};

} // namespace platform
