// Handing the photos back to the designer (onQUB:): the editor's answer (platform's
// EditorFileList) with every pair, the designer's launch and the notification that tells it to
// take them.
#pragma once

#include <QString>

namespace editor {

class PhotoPaths;

class HandBack {
public:
    // Writes every handed-over photo's pair (a photo not saved pairs with itself, as the designer expects: its
    // picture is unchanged) and "EOF"
    // to the answer in handOverFolder (the per-user one when empty), starts the designer (or
    // brings it forward) and posts "SwitchToQUBFromEditor" with the object "myObj" to the
    // programs listening in messageFolder (the per-user runtime folder when empty). False when
    // the list could not be written; the designer is then neither started nor told.
    static bool returnToDesigner(const PhotoPaths& photos,
                                 const QString& handOverFolder = QString(),
                                 const QString& messageFolder = QString());
};

} // namespace editor
