/*
 * Gathers file names from a target's undo and redo steps in two passes. First each page action
 * adds the objects and canvases it holds to one shared KeptState; then the helpers turn these into
 * names, leaving out empty ones. Nothing on the page or the stacks is changed.
 */
#include "UndoManager/StepFiles.h"

#include "UndoManager/CMAction.h"
#include "UndoManager/core/CUndoManager.h"

#include "effects/records/EffectPropertyIds.h"
#include "pageobjects/CCanvasData.h"
#include "pageobjects/CPaintObj.h"

namespace undo {
namespace {

void addIfNamed(QStringList& files, const QString& file)
{
    if (!file.isEmpty())
        files.append(file);
}

// Null is accepted because a canvas may lack either background shape. The photo name is asked only
// of photos, frame and mask of every object.
void addObjectFiles(QStringList& files, const CPaintObj* object)
{
    if (!object)
        return;
    if (object->isPhoto())
        addIfNamed(files, object->getPhotoFileName());
    for (unsigned id : {EffectProperty::FrameFile, EffectProperty::AlphaMaskFile})
        addIfNamed(files, object->getStringPropertyValue(id));
}

void addCanvasFiles(QStringList& files, const CCanvasData* canvas)
{
    constexpr int kTextureFill = 2;
    if (!canvas)
        return;
    // A texture name on a canvas with another fill type is not reported.
    if (canvas->getFillType() == kTextureFill)
        addIfNamed(files, canvas->getTextureFillFileName());
    addObjectFiles(files, canvas->getShapeObj());
    addObjectFiles(files, canvas->getShapeObjRight());
}

} // namespace

QStringList filesKeptBySteps(const UMTarget* target)
{
    QStringList files;
    if (!gUndoManager || !target || !gUndoManager->FindActionManager(target))
        return files;
    CMAction::KeptState kept;
    // Undone steps count too, since Redo can bring their files back.
    for (StackKind kind : {UNDO, REDO}) {
        const long size = gUndoManager->GetStackSize(target, kind);
        for (long pos = 0; pos < size; ++pos) {
            // Actions that are not page actions fail the cast and are skipped.
            if (const auto* action = dynamic_cast<const CMAction*>(
                    gUndoManager->GetAction(target, kind, pos)))
                action->keptState(kept);
        }
    }
    for (const CPaintObj* object : kept.objects)
        addObjectFiles(files, object);
    for (const CCanvasData* canvas : kept.canvases)
        addCanvasFiles(files, canvas);
    return files;
}

} // namespace undo
