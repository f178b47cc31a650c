/*
 * Turns the photo paths into pairs and carries out the hand-back in a fixed order: write the list,
 * start the designer, post the notification.
 */
#include "editor/HandBack.h"

#include "editor/handover/PhotoPaths.h"

#include "platform/EditorFileList.h"
#include "platform/MessageChannel.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"

namespace editor {

bool HandBack::returnToDesigner(const PhotoPaths& photos, const QString& handOverFolder,
                                const QString& messageFolder)
{
    using platform::EditorFileList;
    std::vector<EditorFileList::Pair> pairs;
    const QStringList& originals = photos.m_arrOriginalFilesPath();
    // The loop's index addresses both lists, so this one must be at least as long as the
    // originals.
    const QStringList saved = photos.m_arrSavedFilesPath();
    for (qsizetype i = 0; i < originals.size(); ++i)
        pairs.emplace_back(originals[i], saved[i]);
    // Comes first so that the list is in place before the designer starts looking for it.
    if (!EditorFileList::writeList(pairs, handOverFolder))
        return false;
    // A missing designer is not reported: the list waits for its next start.
    platform::ProgramLauncher::launchApplication(
        platform::ProgramFacts::name(platform::ProgramNames::kDesigner));
    platform::MessageClient::postNotification(QStringLiteral("SwitchToQUBFromEditor"),
                                              QStringLiteral("myObj"), messageFolder);
    return true;
}

} // namespace editor
