/*
 * Builds the document window around its drawing view and tracks when it becomes the main window.
 * The constructor wires view, clip view and controller together before the document is attached,
 * and close() detaches it again. Activation events pass through event(), where m_main decides
 * whether becameMain goes out.
 */
#include "enhancement/view/QUBMacEnhancementDrawWindowController.h"

#include "enhancement/document/QUBMacEnhancementDocument.h"
#include "enhancement/view/CenteringClipView.h"
#include "enhancement/view/QUBDrawView.h"

#include "platform/Strings.h"

#include <QApplication>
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
    // The document comes only after the controller, clip view and window size are set, and the
    // zoom follows it.
    m_view->setDocument(&document);
    m_view->zoomToActualSizeFromPoint();
    m_view->setFocus();
}

QUBMacEnhancementDrawWindowController::~QUBMacEnhancementDrawWindowController() = default;

void QUBMacEnhancementDrawWindowController::close()
{
    // The view doesn't own the document, so its pointer is dropped before the window closes.
    if (m_view)
        m_view->setDocument(nullptr);
    // Qualified, since a plain close() would call this override again without end.
    QWidget::close();
}

bool QUBMacEnhancementDrawWindowController::event(QEvent* event)
{
    // The window stays main while one of the program's own panels takes the keys: it becomes
    // main again only when it comes back from another program's window (or none).
    if (event->type() == QEvent::WindowActivate) {
        if (!m_main)
            emit becameMain();
        m_main = true;
    } else if (event->type() == QEvent::WindowDeactivate) {
        // Qt has already switched the active window here: a panel of this program keeps m_main
        // true, so returning emits nothing; null clears it, so the next activation emits.
        m_main = QApplication::activeWindow() != nullptr;
    }
    return QWidget::event(event);
}

} // namespace enhancement
