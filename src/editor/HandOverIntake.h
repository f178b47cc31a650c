// The editor's intake of the photos the designer and the viewer hand over (platform's
// EditorRequest): the paths it may open.
#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace editor {

class HandOverIntake {
public:
    // The paths of the decoded list that may be opened: absolute paths naming regular files.
    static QStringList usablePaths(const QStringList& paths);

    // Takes the request in folder (the per-user hand-over folder when empty). Nothing when there
    // was none, it could not be read, or none of its paths is usable; otherwise the usable paths
    // in the sender's order.
    static std::optional<QStringList> take(const QString& folder = QString());
};

} // namespace editor
