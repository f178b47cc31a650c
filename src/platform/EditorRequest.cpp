// The photo editor's request file.
#include "platform/EditorRequest.h"

#include "platform/HandOverFiles.h"

namespace platform {

QString EditorRequest::path(const QString& folder)
{
    return HandOverFiles::path(QLatin1String(kFileName), folder);
}

bool EditorRequest::write(const QStringList& paths, const QString& folder)
{
    // The encoding here must stay the counterpart of decodePaths in take().
    return HandOverFiles::write(path(folder), HandOverFiles::encodePaths(paths));
}

std::optional<QStringList> EditorRequest::take(const QString& folder)
{
    const auto bytes = HandOverFiles::take(path(folder));
    // The caller cannot tell a missing request from one that does not decode: both give nullopt.
    return bytes ? HandOverFiles::decodePaths(*bytes) : std::nullopt;
}

} // namespace platform
