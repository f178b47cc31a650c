// What the page window and the page view ask of the controller beyond the plain application
// controller: the backdrop, page navigation, the guide-line menu, the effects box's frame and the
// page window's close button.
#include "app/controller/QUBController.h"

#include "app/windows/QUBDummyWindowController.h"

#include "pageview/document/QUBDocument.h"
#include "platform/Strings.h"

#include <QMenu>

#include <utility>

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

void QUBController::popUpGuideLineMenu(const QPoint& globalPosition)
{
    if (!m_guideLineMenu) {
        m_guideLineMenu = new QMenu(backdropWindow());
        // Each item goes to the current page view, which acts on the page's current guide.
        const std::pair<const char*, const char*> items[] = {
            {"Delete Guide", "onDeleteGrid:"},
            {"Use On All Pages", "onGridUniversal:"},
        };
        for (const auto& [title, selector] : items) {
            QAction* item = m_guideLineMenu->addAction(platform::Strings::localized(title));
            item->setObjectName(QString::fromLatin1(selector));
            connect(item, &QAction::triggered, this, [this, item] {
                if (IDesignerView* view = currentView())
                    view->performAction(item->objectName());
            });
        }
    }
    m_guideLineMenu->popup(globalPosition);
}

QMenu* QUBController::guideLineMenu() const
{
    return m_guideLineMenu;
}

bool QUBController::effectsBoxContains(const QPoint& globalPosition) const
{
    const QWidget* box = m_windows.effectsBox;
    return box != nullptr && box->isVisible() && box->frameGeometry().contains(globalPosition);
}

void QUBController::pageWindowShouldClose(QUBDocument& document)
{
    m_parts.pageWindows->windowShouldClose(&document);
}

void QUBController::addWindowsItem(QWidget* window, const QString& title)
{
    // The window system's window list shows the page windows by their titles.
    if (window)
        window->setWindowTitle(title);
}
