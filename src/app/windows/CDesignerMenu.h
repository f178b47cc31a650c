// The designer's main menu: its items by action name, their states recomputed from the
// controller's validation when a menu opens and before a shortcut fires.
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

// What the menu asks of whoever owns it: to perform an item's action, and an item's state.
struct MenuCallbacks {
    std::function<void(const QString& selector)> perform;
    std::function<MenuState(const QString& selector)> validate;
};

class CDesignerMenu : public QObject {
    Q_OBJECT
public:
    // Builds the menu bar; whoever shows it (the backdrop window) takes it over.
    explicit CDesignerMenu(MenuCallbacks callbacks);
    ~CDesignerMenu() override;

    QMenuBar* menuBar() const { return m_menuBar; }
    QMenu* editMenu() const { return m_editMenu; }
    // The item of an action ("onZoomIn:"), or null.
    QAction* action(const QString& selector) const;
    const std::vector<QPointer<QAction>>& actions() const { return m_actions; }
    // Sets every item's enabled state and check mark from the validation callback.
    void updateStates();

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    struct Item {
        const char* title;
        const char* selector;
        const char* shortcut;
        bool checkable;
    };
    QMenu* addMenu(const char* title, std::initializer_list<Item> items);
    void updateState(QAction& action);

    MenuCallbacks m_callbacks;
    QPointer<QMenuBar> m_menuBar;
    QPointer<QMenu> m_editMenu;
    std::vector<QPointer<QAction>> m_actions;
};
