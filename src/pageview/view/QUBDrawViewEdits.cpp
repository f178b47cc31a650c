// The page view's entries that the photo commands complete: escape (crop mode's cancel is in
// QUBDrawViewCropMode.cpp) and the photo zoom keys.
#include "pageview/view/QUBDrawView.h"

#include "pageview/PageViewServices.h"
#include "pageview/tools/CDrawTool.h"

#include "pageobjects/CPaintPhoto.h"

void QUBDrawView::onCancelEdit()
{
    if (CDrawTool* tool = currentTool())
        tool->onCancel();
    CDrawTool::setDrawShape(CDrawTool::kSelect);
    setCursor(QStringLiteral("ARROW"));
    if (QUBDocument* document = qubDocument();
        document != nullptr && document->getEditMode() == QUBDocument::kCropMode) {
        cancelCropMode(*document);
    } else if (IGalleryPanel* gallery = PageViewServices::gallery()) {
        // Outside crop mode only the shapes box's tool buttons follow the select tool.
        gallery->uncheckAllTools();
        if (gallery->shapesButtonOn())
            gallery->setArrowButtonOn();
    }
    update();
}

void QUBDrawView::zoomSelectedPhoto(float scale)
{
    const QUBDocument* document = qubDocument();
    if (document == nullptr || document->getEditMode() != QUBDocument::kNormalMode
        || !onUpdatePhZmInOut())
        return;
    const undo::PaintObjPtr photo = m_selection.front();
    ZoomInOutPhoto(static_cast<CPaintPhoto&>(*photo), scale);
    InvalObj(*photo);
}

void QUBDrawView::onPhotoZoomIn()
{
    zoomSelectedPhoto(1.0f);
}

void QUBDrawView::onPhotoZoomOut()
{
    zoomSelectedPhoto(-1.0f);
}
