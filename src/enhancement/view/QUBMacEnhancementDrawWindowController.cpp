#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/view/CenteringClipView.h"
#include "enhancement/view/QUBDrawView.h"

#include "platform/Strings.h"

#include <QEvent>
#include <QFileInfo>
#include <QVBoxLayout>

namespace enhancement {

QUBMacEnhancementDrawWindowController::QUBMacEnhancementDrawWindowController(
    QUBMacEnhancementDocument& document)
{
    setWindowTitle(QFileInfo(document.docName()).fileName());
    auto* layout = new QVBoxLayout(this);
    layout->setContentsMargins(0, 0, 0, 0);
    m_clip = new CenteringClipView(this);
    m_view = new QUBDrawView(document.app());
    m_view->setEnhancementWindowController(this);
    m_view->setClipView(m_clip);
    m_clip->setWidget(m_view);
    layout->addWidget(m_clip);
    QPalette colours = palette();
    colours.setColor(QPalette::Window, QColor::fromRgb(CenteringClipView::kBackground));
    setPalette(colours);
    setAutoFillBackground(true);
    resize(900, 700);
    m_view->setDocument(&document);
    m_view->zoomToActualSizeFromPoint();
    m_view->setFocus();
}

QUBMacEnhancementDrawWindowController::~QUBMacEnhancementDrawWindowController() = default;

void QUBMacEnhancementDrawWindowController::close()
{
    if (m_view)
        m_view->setDocument(nullptr);
    QWidget::close();
}

bool QUBMacEnhancementDrawWindowController::event(QEvent* event)
{
    if (event->type() == QEvent::WindowActivate)
        emit becameMain();
    return QWidget::event(event);
}

} // namespace enhancement
