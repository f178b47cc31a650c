// What the page window and the page view ask of the controller beyond the plain application
// controller: the backdrop, page navigation, the
// guide-line menu and the view that handed pictures to a sibling program.
#include "app/QUBController.h"

#include "app/QUBDummyWindowController.h"

#include "pageview/QUBDrawView.h"
#include "platform/Strings.h"

#include <QMenu>

QWidget* QUBController::backdropWindow() const
{
    return m_backdrop ? m_backdrop->window() : nullptr;
}

void QUBController::viewPreviousPage()
{
    performMenuAction(QStringLiteral("viewPreviousPage:"));
}

void QUBController::viewNextPage()
{
    performMenuAction(QStringLiteral("viewNextPage:"));
}

void QUBController::setViewEnh(QUBDrawView* view)
{
    IDesignerView* adapter = nullptr;
    for (IPageDocument* document : m_parts.pageWindows->documents()) {
        IDesignerView* candidate = m_parts.pageWindows->viewOf(document);
        if (view && candidate && candidate->viewObject() == static_cast<QObject*>(view))
            adapter = candidate;
    }
    setViewEnh(adapter);
}

void QUBController::popUpGuideLineMenu(const QPoint& globalPosition)
{
    if (!m_guideLineMenu) {
        m_guideLineMenu = new QMenu(backdropWindow());
        QAction* remove = m_guideLineMenu->addAction(platform::Strings::localized(QStringLiteral("Delete Guide")));
        remove->setObjectName(QStringLiteral("onDeleteGrid:"));
        connect(remove, &QAction::triggered, this, [this] {
            if (IDesignerView* view = currentView())
                view->sendAction(QStringLiteral("onDeleteGrid:"));
        });
    }
    m_guideLineMenu->popup(globalPosition);
}

void QUBController::addWindowsItem(QWidget* window, const QString& title)
{
    // The window system's window list shows the page windows by their titles.
    if (window)
        window->setWindowTitle(title);
}
