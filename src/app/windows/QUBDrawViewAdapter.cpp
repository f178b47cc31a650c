// The controller's page view entries, each passed to the page view of the window.
#include "app/windows/QUBDrawViewAdapter.h"

#include "pageview/paint/QUBPageExport.h"
#include "pageview/paint/QUBPagePrint.h"
#include "pageview/view/EditorHandOver.h"
#include "pageview/view/QUBDrawView.h"
#include "pageview/view/QUBDrawWindowController.h"

#include "pageobjects/CCanvasData.h"
#include "platform/ScrollView.h"

QUBDrawViewAdapter::QUBDrawViewAdapter(QUBDrawView* view)
    : m_view(view)
{
}

QObject* QUBDrawViewAdapter::viewObject()
{
    return m_view;
}

IPageDocument* QUBDrawViewAdapter::qubDocument()
{
    return m_view ? m_view->qubDocument() : nullptr;
}

std::vector<CPaintObj*> QUBDrawViewAdapter::selection() const
{
    std::vector<CPaintObj*> objects;
    if (m_view) {
        for (const PaintObjPtr& object : m_view->selection())
            objects.push_back(object.get());
    }
    return objects;
}

int QUBDrawViewAdapter::objectCount() const
{
    const QUBDocument* document = m_view ? m_view->qubDocument() : nullptr;
    return document ? int(document->getObjects().size()) : 0;
}

int QUBDrawViewAdapter::backgroundFillType() const
{
    QUBDocument* document = m_view ? m_view->qubDocument() : nullptr;
    const CCanvasData* canvas = document ? document->canvasData() : nullptr;
    return canvas ? canvas->getFillType() : 0;
}

UMTarget* QUBDrawViewAdapter::getActionTarget()
{
    return m_view ? m_view->getActionTarget() : nullptr;
}

void QUBDrawViewAdapter::onEditUndo()
{
    if (m_view)
        m_view->onEditUndo();
}

void QUBDrawViewAdapter::onEditRedo()
{
    if (m_view)
        m_view->onEditRedo();
}

void QUBDrawViewAdapter::onDrawRect()
{
    if (m_view)
        m_view->onDrawRect();
}

void QUBDrawViewAdapter::onDrawRoundRect()
{
    if (m_view)
        m_view->onDrawRoundRect();
}

void QUBDrawViewAdapter::onDrawEllipse()
{
    if (m_view)
        m_view->onDrawEllipse();
}

void QUBDrawViewAdapter::onDrawLine()
{
    if (m_view)
        m_view->onDrawLine();
}

void QUBDrawViewAdapter::alignObjects(int kind, bool isUpdate)
{
    if (m_view)
        m_view->alignObjects(kind, isUpdate);
}

void QUBDrawViewAdapter::onAlignVerticalCenter()
{
    if (m_view)
        m_view->onAlignVerticalCenter();
}

void QUBDrawViewAdapter::onAlignHorizontalCenter()
{
    if (m_view)
        m_view->onAlignHorizontalCenter();
}

void QUBDrawViewAdapter::onEditSelectAll()
{
    if (m_view)
        m_view->onEditSelectAll();
}

void QUBDrawViewAdapter::sendAction(const QString& selector)
{
    if (m_view)
        m_view->performAction(selector);
}

void QUBDrawViewAdapter::onUpdate(int hint)
{
    if (m_view)
        m_view->onUpdate(nullptr, hint, nullptr);
}

void QUBDrawViewAdapter::setNeedsDisplay()
{
    if (m_view)
        m_view->setNeedsDisplay();
}

void QUBDrawViewAdapter::invalObj(CPaintObj* object)
{
    if (m_view && object)
        m_view->InvalObj(*object);
}

void QUBDrawViewAdapter::updateRulers()
{
    if (m_view)
        m_view->updateRulers();
}

void QUBDrawViewAdapter::setRulersVisible(bool visible)
{
    if (!m_view)
        return;
    if (platform::ScrollView* scroll = platform::ScrollView::enclosingScrollView(m_view))
        scroll->setRulersVisible(visible);
    m_view->updateFrame();
}

void QUBDrawViewAdapter::doZoomIn()
{
    if (m_view)
        m_view->doZoomIn();
}

void QUBDrawViewAdapter::doZoomOut()
{
    if (m_view)
        m_view->doZoomOut();
}

void QUBDrawViewAdapter::doZoomFitToScreen()
{
    if (m_view)
        m_view->doZoomFitToScreen();
}

void QUBDrawViewAdapter::onOpenWithXOLEditor()
{
    // The view that handed the photos over receives the edited files.
    if (m_view && EditorHandOver::onOpenWithXOLEditor(selection())) {
        if (IDesignerController* designer = PageViewServices::designer())
            designer->setViewEnh(m_view);
    }
}

void QUBDrawViewAdapter::setAcceptsMouseMovedEvents(bool accept)
{
    if (m_view)
        m_view->setMouseTracking(accept);
}

void QUBDrawViewAdapter::setWindowTitle(const QString& title)
{
    if (m_view)
        m_view->window()->setWindowTitle(title);
}

bool QUBDrawViewAdapter::onUpdateLassoMode() const
{
    return m_view && m_view->onUpdateLassoMode();
}

bool QUBDrawViewAdapter::onUpdateCrop() const
{
    return m_view && m_view->onUpdateCrop();
}

bool QUBDrawViewAdapter::onUpdateEditDelete() const
{
    return m_view && m_view->onUpdateEditDelete();
}

bool QUBDrawViewAdapter::onUpdateEditCopy() const
{
    return m_view && m_view->onUpdateEditCopy();
}

bool QUBDrawViewAdapter::onUpdateEditPaste() const
{
    return m_view && m_view->onUpdateEditPaste();
}

bool QUBDrawViewAdapter::onUpdateEditCut() const
{
    return m_view && m_view->onUpdateEditCut();
}

bool QUBDrawViewAdapter::onUpdateEditSelectAll() const
{
    return m_view && m_view->onUpdateEditSelectAll();
}

bool QUBDrawViewAdapter::onUpdateCurCursorPos() const
{
    return m_view && m_view->onUpdateCurCursorPos();
}

// ---- What the floating panels ask ----

void QUBDrawViewAdapter::doZoomActualSize()
{
    if (m_view)
        m_view->doZoomActualSize();
}

void QUBDrawViewAdapter::updateFrame()
{
    if (m_view)
        m_view->updateFrame();
}

void QUBDrawViewAdapter::printPage()
{
    QUBDocument* document = m_view ? m_view->qubDocument() : nullptr;
    if (document)
        QUBPagePrint(*document, m_view).runPrintDialog(m_view->window());
}

void QUBDrawViewAdapter::onPrepareSlides()
{
    if (m_view)
        m_view->onPrepareSlides();
}

void QUBDrawViewAdapter::processCommand(int command)
{
    if (m_view)
        m_view->processCommand(command);
}

void QUBDrawViewAdapter::onUpdatePhoto(const InfoPanelGeometry& geometry)
{
    if (m_view)
        m_view->onUpdatePhoto(geometry);
}

void QUBDrawViewAdapter::onExportImage()
{
    if (QUBDocument* document = m_view ? m_view->qubDocument() : nullptr)
        QUBPageExport::onExportImage(*document);
}

void QUBDrawViewAdapter::onEmailImage()
{
    if (QUBDocument* document = m_view ? m_view->qubDocument() : nullptr)
        QUBPageExport::onEmailImage(*document);
}

QWidget* QUBDrawViewAdapter::pageWindow()
{
    return m_view ? m_view->window() : nullptr;
}
