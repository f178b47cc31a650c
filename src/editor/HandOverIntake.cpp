// Taking the editor's request: the paths it may open.
#include "editor/HandOverIntake.h"

#include "platform/EditorRequest.h"
#include "platform/Fs.h"

#include <QDir>

namespace editor {

QStringList HandOverIntake::usablePaths(const QStringList& paths)
{
    QStringList usable;
    for (const QString& path : paths) {
        // A relative path is dropped because it would be resolved against this program's working
        // directory, not the sender's.
        if (!path.isEmpty() && QDir::isAbsolutePath(path) && platform::Fs::isRegularFile(path))
            usable.append(path);
    }
    return usable;
}

std::optional<QStringList> HandOverIntake::take(const QString& folder)
{
    const auto paths = platform::EditorRequest::take(folder);
    if (!paths)
        return std::nullopt;
    QStringList usable = usablePaths(*paths);
    // A request with no usable path counts as none, so callers may take first() of the answer.
    if (usable.isEmpty())
        return std::nullopt;
    return usable;
}

} // namespace editor
