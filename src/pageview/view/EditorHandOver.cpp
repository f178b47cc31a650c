// Hand-over file of the editor and the position-mark geometry.
#include "pageview/view/EditorHandOver.h"

#include "pageobjects/CPaintLine.h"
#include "pageobjects/CPaintObj.h"
#include "platform/Alert.h"
#include "platform/EditorRequest.h"
#include "platform/ProgramFacts.h"
#include "platform/ProgramLauncher.h"

namespace {

const QString kEditorBundle = platform::ProgramFacts::name(platform::ProgramNames::kEditor);

} // namespace

QStringList EditorHandOver::photoPaths(const std::vector<CPaintObj*>& selection)
{
    QStringList paths;
    // Null entries are skipped, and an object selected twice gives its path twice.
    for (const CPaintObj* object : selection) {
        if (object && object->isPhotoOfType0())
            paths.append(object->getPhotoFileName());
    }
    return paths;
}

bool EditorHandOver::onOpenWithXOLEditor(const std::vector<CPaintObj*>& selection)
{
    using platform::Alert;
    // The program is looked for before the selection is read, so with both missing the user sees
    // only the launch error.
    if (!platform::ProgramLauncher::isInstalled(kEditorBundle)) {
        Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                       QStringLiteral("COULD_NOT_LAUNCH_EDITOR"))
            .run();
        return false;
    }
    const QStringList paths = photoPaths(selection);
    if (paths.isEmpty()) {
        Alert::message(platform::AlertStyle::Warning, QStringLiteral("Error"),
                       QStringLiteral("SELECT_PHOTO"))
            .run();
        return false;
    }
    // The request is written before the launch, so it is already there when the editor starts. A
    // failed write answers false without an alert, unlike the two cases above.
    if (!platform::EditorRequest::write(paths))
        return false;
    // A failing launch is not reported; the view still waits for the editor's answer.
    platform::ProgramLauncher::launchApplication(kEditorBundle);
    return true;
}

pageview::PositionMarks pageview::PositionMarks::of(const CPaintObj& object,
                                                    const platform::Rect& bounds)
{
    pageview::PositionMarks marks;
    if (const auto* line = dynamic_cast<const CPaintLine*>(&object)) {
        marks.anchor = line->getHandle(line->getFlip() ? 2 : 1);
    } else {
        // Standardising moves the origin of a rectangle with a negative size to its smallest
        // corner: x 100 with width -40 gives an anchor at x 60.
        const platform::Rect position = object.getPosition().standardized();
        marks.anchor = position.origin;
    }
    const platform::Point p = marks.anchor;
    // Each strip starts 2 before the mark, is 5 thick and runs from the view's edge to the anchor.
    // With bounds at (0, 0) and the anchor at (100, 40) they are {0, 38, 100, 5} and {98, 0, 5,
    // 40}.
    marks.horizontalStrip = {bounds.origin.x, p.y - 2, p.x - bounds.origin.x, 5};
    marks.verticalStrip = {p.x - 2, bounds.origin.y, 5, p.y - bounds.origin.y};
    return marks;
}
