// The designer's main menu, built from its owner's table of items: the items by action name,
// their states recomputed from the owner's validation when a menu opens and before a shortcut
// fires.
#pragma once

#include "app/MenuState.h"

#include <QMenu>
#include <QMenuBar>
#include <QObject>
#include <QPointer>
#include <QString>

#include <functional>
#include <vector>

class QAction;

namespace app {

// One item of the menu bar: its title (a key of platform::Strings), its action name, its key
// equivalent ("" for none), whether it carries a check mark, and the menu it belongs to. Items of
// one menu stand together; the menus follow in the order of their first item.
struct MenuItem {
    const char* title;
    const char* selector;
    const char* shortcut;
    bool checkable;
    const char* menu;
};

// What the menu asks of whoever owns it: to perform an item's action, and an item's state.
struct MenuCallbacks {
    std::function<void(const QString& selector)> perform;
    std::function<MenuState(const QString& selector)> validate;
};

} // namespace app

class CDesignerMenu : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar of the items; whoever shows it (the backdrop window) takes it over.
    CDesignerMenu(const std::vector<app::MenuItem>& items, app::MenuCallbacks callbacks);
    ~CDesignerMenu() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    // The item of an action ("onZoomIn:"), or null.
    QAction* action(const QString& selector) const;
    const std::vector<QPointer<QAction>>& actions() const { return m_actions; }
    // Sets every item's enabled state and check mark from the validation callback.
    void updateStates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void addItem(QMenu& menu, const app::MenuItem& item);
    void updateState(QAction& action);

    app::MenuCallbacks m_callbacks;
    QPointer<QMenuBar> m_menuBar;
    std::vector<QPointer<QAction>> m_actions;
};
