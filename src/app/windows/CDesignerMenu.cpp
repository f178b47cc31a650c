// The menu bar built from the owner's items, and the wiring of the items to its callbacks.
#include "app/windows/CDesignerMenu.h"

#include "platform/Strings.h"

#include <QAction>
#include <QApplication>
#include <QEvent>
#include <QKeySequence>
#include <QMenu>
#include <QMenuBar>

CDesignerMenu::CDesignerMenu(const std::vector<app::MenuItem>& items, app::MenuCallbacks callbacks)
    : m_callbacks(std::move(callbacks))
    , m_menuBar(new QMenuBar)
{
    QMenu* menu = nullptr;
    const char* menuTitle = nullptr;
    for (const app::MenuItem& item : items) {
        if (!menu || qstrcmp(menuTitle, item.menu) != 0) {
            menuTitle = item.menu;
            menu = m_menuBar->addMenu(platform::Strings::localized(QString::fromUtf8(menuTitle)));
            connect(menu, &QMenu::aboutToShow, this, &CDesignerMenu::updateStates);
        }
        addItem(*menu, item);
    }
    if (QCoreApplication::instance())
        QCoreApplication::instance()->installEventFilter(this);
}

CDesignerMenu::~CDesignerMenu()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeEventFilter(this);
    // The menu bar belongs to the window that shows it; a bar never handed over goes here.
    if (m_menuBar && !m_menuBar->parent())
        delete m_menuBar.data();
}

void CDesignerMenu::addItem(QMenu& menu, const app::MenuItem& item)
{
    auto* action = menu.addAction(platform::Strings::localized(QString::fromUtf8(item.title)));
    const QString selector = QString::fromLatin1(item.selector);
    action->setObjectName(selector);
    action->setCheckable(item.checkable);
    if (*item.shortcut) {
        action->setShortcut(QKeySequence(QString::fromLatin1(item.shortcut)));
        // The menu bar lives in the backdrop; its shortcuts also serve the page windows.
        action->setShortcutContext(Qt::ApplicationShortcut);
    }
    connect(action, &QAction::triggered, this, [this, selector, action] {
        m_callbacks.perform(selector);
        updateState(*action);
    });
    m_actions.emplace_back(action);
}

QAction* CDesignerMenu::action(const QString& selector) const
{
    for (const auto& action : m_actions) {
        if (action && action->objectName() == selector)
            return action;
    }
    return nullptr;
}

void CDesignerMenu::updateState(QAction& action)
{
    const app::MenuState state = m_callbacks.validate(action.objectName());
    action.setEnabled(state.enabled);
    if (action.isCheckable())
        action.setChecked(state.checked.value_or(false));
}

void CDesignerMenu::updateStates()
{
    for (const auto& action : m_actions) {
        if (action)
            updateState(*action);
    }
}

bool CDesignerMenu::eventFilter(QObject* watched, QEvent* event)
{
    // Qt asks ShortcutOverride before it looks up a shortcut: the states are fresh when it fires.
    if (event->type() == QEvent::ShortcutOverride)
        updateStates();
    return QObject::eventFilter(watched, event);
}
