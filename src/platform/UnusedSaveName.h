// The name a save of a retouched photo proposes, so that the save replaces nothing of the user's:
// no file of the folder, no photo of the album open in the designer, nothing an undo or redo step
// there may bring back.
#pragma once

#include "platform/PictureInUseQuestion.h"

#include <QString>
#include <QStringList>

#include <functional>
#include <vector>

namespace platform {

class UnusedSaveName {
public:
    // How long the designer is waited for: its answer is looked at once, for a batch of names.
    static constexpr int kDesignerAnswerMs = 2000;
    // Names asked about in one question.
    static constexpr int kBatch = 16;
    // Numbers tried after the photo's own name before the proposal gives up.
    static constexpr int kMaxNumber = 9999;

    // Asks about paths as the designer answers them (PictureInUseQuestion::Use per path).
    using UseQuestion = std::function<std::vector<PictureInUseQuestion::Use>(const QStringList&)>;
    // The running designer, asked in the per-user runtime folder.
    static UseQuestion designer();

    // In the photo's folder: the photo's name with the extension ("d300.jrv"), else with " 2",
    // " 3", … after the name ("d300 2.jrv"), the first that no file (nor link) of the folder has
    // and that `inUse` does not say is used. An unanswered question does not hold a name back:
    // the folder still does. The photo's own name with the extension when every number is taken.
    static QString proposeFor(const QString& photoPath, const QString& extension,
                              const UseQuestion& inUse = designer());
};

} // namespace platform
