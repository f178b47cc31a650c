// The controller's answers to the page document: the used-file list of an opened or deleted
// page, the page dimensions and page thumbnails for the catalogue.
#include "app/controller/QUBController.h"

void QUBController::updateFilListFromUndoManager(CPaintObj* pNewObj, bool blDelete)
{
    if (blDelete)
        updateFilListFromUndoManager(pNewObj, nullptr, true);
    else
        updateFilListFromUndoManager(nullptr, pNewObj, false);
}

void QUBController::calculatePageDimensions()
{
    m_parts.dialogs->calculatePageDimensions();
}

void QUBController::onUpdateprjCatalog(pageview::PageThumbHandover& handover)
{
    if (!handover.list || !handover.thumbnail)
        return;
    // Catalogue format numbers follow the list's own: templates + 100, pages + 101.
    handover.entry.nFormat = std::uint32_t(handover.list->getMaxFormats()
                                           + (isTemplateMode() ? 100 : 101));
    handover.list->addData(handover.entry, *handover.thumbnail);
}
