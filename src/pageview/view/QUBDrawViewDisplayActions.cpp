// The designer's display and output requests of the page view by name: redraws, rulers, frame,
// zoom steps, print, export, e-mail and full screen. They change how the page is shown or where it
// goes, never the page, so they run in every edit mode. Also the hand-over to the photo editor and
// the page edit that takes its answer.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/paint/QUBPageExport.h"
#include "pageview/paint/QUBPagePrint.h"
#include "pageview/view/EditorHandOver.h"

#include "UndoManager/CEditAction.h"
#include "UndoManager/UndoActionIds.h"
#include "pageobjects/CPaintPhoto.h"
#include "platform/Document.h"

#include <algorithm>

bool QUBDrawView::performDisplayAction(const QString& action)
{
    static const NamedCommand kCommands[] = {
        {"setNeedsDisplay:", &QUBDrawView::setNeedsDisplay},
        {"onUpdate:", &QUBDrawView::redrawWholePage},
        {"updateRulers:", &QUBDrawView::updateRulers},
        {"updateFrame:", &QUBDrawView::updateFrame},
        {"onZoomIn:", &QUBDrawView::doZoomIn},
        {"onZoomOut:", &QUBDrawView::doZoomOut},
        {"onZoomActual:", &QUBDrawView::doZoomActualSize},
        {"onZoomFitToScreen:", &QUBDrawView::doZoomFitToScreen},
        {"printPage:", &QUBDrawView::printPage},
        {"onExportImage:", &QUBDrawView::onExportImage},
        {"onEmailImage:", &QUBDrawView::onEmailImage},
        {"processFullScreen:", &QUBDrawView::processFullScreen},
    };
    return runNamedCommand(action, kCommands, false);
}

void QUBDrawView::printPage()
{
    if (QUBDocument* document = qubDocument())
        QUBPagePrint(*document, this).runPrintDialog(window());
}

void QUBDrawView::onExportImage()
{
    if (QUBDocument* document = qubDocument())
        pageview::pageexport::onExportImage(*document);
}

void QUBDrawView::onEmailImage()
{
    if (QUBDocument* document = qubDocument())
        pageview::pageexport::onEmailImage(*document);
}

bool QUBDrawView::onOpenWithXOLEditor()
{
    std::vector<CPaintObj*> objects;
    for (const undo::PaintObjPtr& object : m_selection)
        objects.push_back(object.get());
    if (!EditorHandOver::onOpenWithXOLEditor(objects))
        return false;
    m_photosAtEditor.clear();
    for (const undo::PaintObjPtr& object : m_selection) {
        if (object && object->isPhotoOfType0() && dynamic_cast<CPaintPhoto*>(object.get()))
            m_photosAtEditor.push_back(object);
    }
    return true;
}

std::vector<QUBDrawView::PhotoReplacement> QUBDrawView::replaceHandedOverPhotos(
    const std::vector<PhotoReplacement>& replacements)
{
    std::vector<std::pair<undo::PaintObjPtr, QString>> changes;
    std::vector<PhotoReplacement> applied;
    for (const auto& [original, saved] : replacements) {
        bool used = false;
        for (const std::weak_ptr<CPaintObj>& handedOver : m_photosAtEditor) {
            undo::PaintObjPtr photo = handedOver.lock();
            // A photo the user removed from the page meanwhile stays removed.
            if (!photo || !pageEntry(*photo) || photo->getPhotoFileName() != original
                || original == saved)
                continue;
            // A photo handed over twice takes its first answer once.
            used = true;
            if (std::any_of(changes.begin(), changes.end(),
                            [&photo](const auto& change) { return change.first == photo; }))
                continue;
            changes.emplace_back(std::move(photo), saved);
        }
        if (used)
            applied.emplace_back(original, saved);
    }
    if (changes.empty())
        return applied;
    CMAction::beginStep(this, int(changes.size()));
    for (const auto& [photo, saved] : changes) {
        auto action = std::make_unique<CEditAction>(this, undo::actionids::kEdit, photo);
        static_cast<CPaintPhoto&>(*photo).setPhotoFileName(saved);
        photo->m_bValueChanged = true;
        CMAction::record(std::move(action));
        InvalObj(*photo);
    }
    if (QUBDocument* document = qubDocument())
        document->updateChangeCount(platform::ChangeDone);
    return applied;
}
