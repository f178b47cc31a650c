#include "editor/HandBack.h"

#include "editor/handover/EditorFileList.h"
#include "editor/handover/PhotoPaths.h"

#include "platform/MessageChannel.h"
#include "platform/ProgramLauncher.h"

namespace editor {

bool HandBack::returnToDesigner(const PhotoPaths& photos, const QString& listPath,
                                const QString& messageFolder)
{
    std::vector<EditorFileList::Pair> pairs;
    const QStringList& originals = photos.m_arrOriginalFilesPath();
    const QStringList saved = photos.m_arrSavedFilesPath();
    for (qsizetype i = 0; i < originals.size(); ++i)
        pairs.emplace_back(originals[i], saved[i]);
    const QString path = listPath.isEmpty() ? EditorFileList::path() : listPath;
    if (!EditorFileList::write(path, EditorFileList::listText(pairs)))
        return false;
    // A missing designer is not reported: the list waits for its next start.
    platform::ProgramLauncher::launchApplication(QStringLiteral("Jorv Designer.app"));
    platform::MessageClient::postNotification(QStringLiteral("SwitchToQUBFromEditor"),
                                              QStringLiteral("myObj"), messageFolder);
    return true;
}

} // namespace editor
