// "EdtrTempfile": the photos the designer and the viewer hand to the photo editor, an archived list
// of absolute picture paths in the hand-over folder. Written by the sender before it starts the
// editor, taken (read and removed) by the editor when it becomes active.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace platform {

class EditorRequest {
public:
    static constexpr const char* kFileName = "EdtrTempfile";

    // The request in folder (the per-user hand-over folder when empty).
    static QString path(const QString& folder = QString());
    // Replaces the request with the paths; false when it could not be written.
    static bool write(const QStringList& paths, const QString& folder = QString());
    // Reads and removes the request (also when it was unreadable). Nothing when there was none or
    // it was not a list of paths; otherwise the paths in the sender's order.
    static std::optional<QStringList> take(const QString& folder = QString());
};

} // namespace platform
