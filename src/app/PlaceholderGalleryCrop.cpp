// The gallery stand-in's crop button (btnCropClk): entering crop mode for the selected photo
// with the other panels locked, and leaving it with the crop applied or cancelled.
#include "app/PlaceholderPanels.h"

#include "app/QUBController.h"
#include "app/QUBEffectsBoxController.h"
#include "app/QUBToolbarController.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageview/QUBDocument.h"
#include "pageview/QUBDrawView.h"
#include "platform/Alert.h"

#include <QPushButton>

namespace {

// Runs crop mode from a single button: btnCropClk looks at the document's edit mode and either
// enters or leaves the crop. Entering checks the selected photo, locks the other panels and hands
// the photo to the document; leaving asks the user and has the view apply or cancel the crop.
// setCropOn makes the panel's own crop state follow the outcome, including a refused start.
QUBDrawView* currentDrawView(const QUBController& controller)
{
    IDesignerView* view = controller.currentView();
    return view ? qobject_cast<QUBDrawView*>(view->viewObject()) : nullptr;
}

void alertSelectPhoto()
{
    platform::Alert::run(platform::AlertStyle::Critical, QStringLiteral("Error"), QStringLiteral("CROP_SELECT"),
                         QStringLiteral("OK"));
}

} // namespace

void PlaceholderGalleryPanel::btnCropClk()
{
    QUBDrawView* view = currentDrawView(m_controller);
    QUBDocument* document = view ? view->qubDocument() : nullptr;
    if (!document) {
        // Without a page there is nothing to crop, so the crop state is put back to off.
        setCropOn(false);
        return;
    }
    if (document->getEditMode() == QUBDocument::kCropMode)
        leaveCropMode();
    else
        enterCropMode();
}

void PlaceholderGalleryPanel::enterCropMode()
{
    // Crop mode works on one page: dual-page view goes back to single pages first.
    if (QUBToolbarController* toolbar = m_controller.toolbarController(); toolbar && toolbar->viewModeSelected())
        toolbar->onBtnViewModeClk();
    // Looked up only after the switch to single pages, so the photo is sought in the view that is
    // current then.
    QUBDrawView* view = currentDrawView(m_controller);
    QUBDocument* document = view ? view->qubDocument() : nullptr;
    // Only the last selected object counts: with A, B and C selected in that order, C is the one
    // to crop.
    const PaintObjPtr last = view && !view->selection().empty() ? view->selection().back() : nullptr;
    auto* photo = dynamic_cast<CPaintPhoto*>(last.get());
    // The cast gives null for an empty selection or another kind of object, and a CPaintPhoto of
    // another image type is refused too. Dual-page view has already been left by then.
    if (!document || !photo || photo->getPaintImgType() != CPaintPhoto::kPhoto) {
        alertSelectPhoto();
        setCropOn(false);
        if (view)
            view->makeWindowKey();
        return;
    }
    CAlbumManager* album = m_controller.album();
    if (m_controller.oFlagOpen && album && album->oDlgSizePhoto())
        album->oDlgSizePhoto()->onCancel();
    // Everything but the page and the zoom is locked while the crop is edited.
    IDesignerToolbar& toolbar = *m_controller.parts().toolbar;
    toolbar.enableControls(false);
    // This has to follow the general lock above, which would otherwise switch the zoom buttons off
    // again.
    for (const char* outlet : {"otlZoomOut", "otlZoomIn", "otlFitToScreen", "otlActualSize"})
        toolbar.setButtonEnabled(QString::fromLatin1(outlet), true);
    m_controller.parts().templates->setPanelEnabled(false);
    m_controller.parts().storyboard->setPanelEnabled(false);
    if (QUBEffectsBoxController* effects = m_controller.effectsBoxController())
        effects->enableChildWindows(false);
    setCropOn(true);
    document->changeToCropMode(*photo, 1);
    view->Deselect(photo);
    view->makeWindowKey();
}

void PlaceholderGalleryPanel::leaveCropMode()
{
    // Yes applies the crop, No drops it and Cancel returns to editing; the buttons answer in that
    // order as DefaultReturn, the else branch below and OtherReturn.
    const int answer = platform::Alert::run(platform::AlertStyle::Question, QStringLiteral("IDS_TITLE_CROP"),
                                            QStringLiteral("CROP_MSG"), QStringLiteral("Yes"), QStringLiteral("No"),
                                            QStringLiteral("Cancel"));
    QUBDrawView* view = currentDrawView(m_controller);
    if (!view)
        return;
    if (answer == platform::Alert::OtherReturn) {
        // Cancel: the crop goes on.
        setCropOn(true);
        view->makeWindowKey();
        return;
    }
    // Undoes the lock set on entering, for Yes and No alike; Cancel has returned above and keeps
    // it.
    if (QUBEffectsBoxController* effects = m_controller.effectsBoxController())
        effects->enableChildWindows(true);
    if (answer == platform::Alert::DefaultReturn)
        view->applyCropOnReturn();
    else
        view->onCancelEdit();
    setCropOn(false);
    view->makeWindowKey();
}
