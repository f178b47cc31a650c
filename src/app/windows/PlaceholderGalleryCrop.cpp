// The gallery stand-in's crop button (btnCropClk): entering crop mode for the selected photo
// with the other panels locked, and leaving it with the crop applied or cancelled.
#include "app/windows/PlaceholderPanels.h"

#include "app/DesignerModes.h"

#include "pageobjects/CPaintPhoto.h"
#include "pageview/document/QUBDocument.h"
#include "pageview/view/QUBDrawView.h"
#include "platform/Alert.h"

#include <QPushButton>

namespace {

QUBDrawView* currentDrawView(const app::PlaceholderHost& host)
{
    IDesignerView* view = host.currentView();
    return view ? qobject_cast<QUBDrawView*>(view->viewObject()) : nullptr;
}

void alertSelectPhoto()
{
    platform::Alert::run(platform::AlertStyle::Critical, QStringLiteral("Error"),
                         QStringLiteral("CROP_SELECT"), QStringLiteral("OK"));
}

} // namespace

// The document's edit mode decides the direction, not the button's state. Without a page document
// there is nothing to crop, so the button is switched off again.
void PlaceholderGalleryPanel::btnCropClk()
{
    QUBDrawView* view = currentDrawView(m_host);
    QUBDocument* document = view ? view->qubDocument() : nullptr;
    if (!document) {
        setCropOn(false);
        return;
    }
    if (app::editModeOf(document) == app::EditMode::Crop)
        leaveCropMode();
    else
        enterCropMode();
}

void PlaceholderGalleryPanel::enterCropMode()
{
    // Crop mode works on one page: dual-page view goes back to single pages first.
    m_host.leaveDualPage();
    // Fetched only after dual-page view is left, so the selection checked is that of the view
    // current from then on.
    QUBDrawView* view = currentDrawView(m_host);
    QUBDocument* document = view ? view->qubDocument() : nullptr;
    const undo::PaintObjPtr last = view && !view->selection().empty() ? view->selection().back()
                                                                      : nullptr;
    // Only the last selected object counts. The cast gives null for an empty selection and for an
    // object that is not a CPaintPhoto.
    auto* photo = dynamic_cast<CPaintPhoto*>(last.get());
    if (!document || !photo || photo->getPaintImgType() != CPaintPhoto::kPhoto) {
        alertSelectPhoto();
        setCropOn(false);
        if (view)
            view->makeWindowKey();
        return;
    }
    // Panels are locked only once the photo has passed the checks, so a refused request leaves
    // them usable.
    m_host.cancelSizePanel();
    m_host.lockPanelsForCrop();
    setCropOn(true);
    document->changeToCropMode(*photo, 1);
    view->Deselect(photo);
    view->makeWindowKey();
}

// Yes applies the crop, Cancel stays in crop mode, and any other answer drops the crop.
void PlaceholderGalleryPanel::leaveCropMode()
{
    const int answer = platform::Alert::run(platform::AlertStyle::Question,
                                            QStringLiteral("IDS_TITLE_CROP"),
                                            QStringLiteral("CROP_MSG"), QStringLiteral("Yes"),
                                            QStringLiteral("No"), QStringLiteral("Cancel"));
    // Looked up after the question is answered, so the view used is the one current at that
    // moment. Without one, nothing changes.
    QUBDrawView* view = currentDrawView(m_host);
    if (!view)
        return;
    if (answer == platform::Alert::OtherReturn) {
        // Cancel: the crop goes on.
        setCropOn(true);
        view->makeWindowKey();
        return;
    }
    // Done for both ways of leaving, but not for Cancel, which returned above.
    m_host.enableEffects(true);
    if (answer == platform::Alert::DefaultReturn)
        view->applyCropOnReturn();
    else
        view->onCancelEdit();
    setCropOn(false);
    view->makeWindowKey();
}
