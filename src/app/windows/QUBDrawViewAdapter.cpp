// The controller's page view entries, each passed to the page view of the window.
#include "app/windows/QUBDrawViewAdapter.h"

#include "pageview/view/QUBDrawView.h"

#include "pageobjects/CCanvasData.h"
#include "platform/ScrollView.h"

// The QPointer does not own the view and turns null when the view is destroyed; the tests of
// m_view below rely on that.
QUBDrawViewAdapter::QUBDrawViewAdapter(QUBDrawView* view)
    : m_view(view)
{
}

bool QUBDrawViewAdapter::performAction(const QString& action)
{
    // False can mean that the view is gone or that the view itself answered no.
    return m_view && m_view->performAction(action);
}

bool QUBDrawViewAdapter::validate(const QString& action) const
{
    return m_view && m_view->validateAction(action);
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
    // The raw pointers keep the order of the view's selection but own nothing, so they are good
    // only while something else holds the objects.
    std::vector<CPaintObj*> objects;
    if (m_view) {
        for (const undo::PaintObjPtr& object : m_view->selection())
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
    // The chain stops at the first null, and 0 then stands for a missing view, document or canvas
    // as well as for a canvas whose fill type is 0.
    QUBDocument* document = m_view ? m_view->qubDocument() : nullptr;
    const CCanvasData* canvas = document ? document->canvasData() : nullptr;
    return canvas ? canvas->getFillType() : 0;
}

UMTarget* QUBDrawViewAdapter::getActionTarget()
{
    return m_view ? m_view->getActionTarget() : nullptr;
}

QWidget* QUBDrawViewAdapter::pageWindow()
{
    return m_view ? m_view->window() : nullptr;
}

void QUBDrawViewAdapter::invalObj(CPaintObj* object)
{
    // InvalObj takes a reference, so a null object has to be stopped here.
    if (m_view && object)
        m_view->InvalObj(*object);
}

void QUBDrawViewAdapter::onUpdatePhoto(const pageview::InfoPanelGeometry& geometry)
{
    if (m_view)
        m_view->onUpdatePhoto(geometry);
}

void QUBDrawViewAdapter::setRulersVisible(bool visible)
{
    if (!m_view)
        return;
    // The scroll view is optional: without one no rulers are switched, but the frame is still
    // updated, and with one the update comes after the switch.
    if (platform::ScrollView* scroll = platform::ScrollView::enclosingScrollView(m_view))
        scroll->setRulersVisible(visible);
    m_view->updateFrame();
}

void QUBDrawViewAdapter::setAcceptsMouseMovedEvents(bool accept)
{
    // Without mouse tracking Qt sends move events only while a button is held down.
    if (m_view)
        m_view->setMouseTracking(accept);
}

void QUBDrawViewAdapter::setWindowTitle(const QString& title)
{
    if (m_view)
        m_view->window()->setWindowTitle(title);
}

bool QUBDrawViewAdapter::onOpenWithXOLEditor()
{
    return m_view && m_view->onOpenWithXOLEditor();
}

std::vector<IDesignerView::PhotoReplacement> QUBDrawViewAdapter::replaceHandedOverPhotos(
    const std::vector<PhotoReplacement>& replacements)
{
    // Without a view the list comes back empty and nothing is replaced.
    return m_view ? m_view->replaceHandedOverPhotos(replacements) : std::vector<PhotoReplacement>();
}

bool QUBDrawViewAdapter::awaitsEditor() const
{
    return m_view && m_view->awaitsEditor();
}

bool QUBDrawViewAdapter::onLassoMode()
{
    return m_view && m_view->onLassoMode();
}

bool QUBDrawViewAdapter::awaitsEnhancement() const
{
    return m_view && m_view->awaitsEnhancement();
}

std::optional<IDesignerView::PhotoReplacement> QUBDrawViewAdapter::replaceEnhancedPhoto(
    const QString& savedPath)
{
    return m_view ? m_view->replaceEnhancedPhoto(savedPath) : std::nullopt;
}
